#pragma once
// SharePicture: the result screen's Share button. It makes a picture card of the
// game just ended: the tower as it stands, rendered at the card's own pixel size
// and framed to fit, the country's flag and name, the count, the date and the
// game's name. The card shows as a popup; its pixels are saved as a PNG in the
// data folder's pictures/ (the result screen says where) and offered to the
// platform's sharing (the browser's share sheet or a download).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"

namespace Zavik {
class GroundManager;
}

namespace Zavik::UI {

/// The card's parts (the "SharePopup" template).
class ShareCard : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "SharePopup";
  engine::Ref<engine::Popup> popup;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::Image> tower;
  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Text> countryName;
  engine::Ref<engine::Text> count;
  engine::Ref<engine::Text> date;

  static void RegisterTemplate();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::DisposablePtr closeListener;
};

class SharePicture : public engine::Component {
public:
  engine::Ref<engine::Button> shareButton;
  /// Says where the last picture went ("Picture saved: ...").
  engine::Ref<engine::Text> textSaved;
  /// Where the pictures are written (the data folder's pictures/), set by the app.
  std::string folder;
  /// The grounds, whose equipped one the tower stands on (set in the scene).
  engine::Ref<GroundManager> groundManager;

  /// Makes the card of the game just ended and saves it; at most one at a time.
  engine::Task<void> MakeCard();
  /// The path of the last picture written, empty before the first.
  const std::string& LastPicture() const { return lastPicture; }
  /// Still making a card.
  bool Busy() const { return busy; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  /// The steps of MakeCard: renders the tower, captures the card, writes and shares the PNG.
  engine::Task<void> SaveCard();

  engine::DisposablePtr clickListener;
  std::string lastPicture;
  bool busy = false;
};

} // namespace Zavik::UI
