#pragma once
// UiInplay: the heads-up display during play — the stack count, the turn
// button, the settings button and the new-region notice.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/IInplayDisplay.h"
#include "ui/UiCollectionToaster.h"

namespace Zavik::UI {

class UiInplay : public engine::Component, public IInplayDisplay {
public:
  /// The in-play view (set in the scene).
  engine::Ref<engine::View> uIView;
  /// The stack count of the current game.
  engine::Ref<engine::Text> scoreText;
  /// Turns the held piece.
  engine::Ref<engine::Button> btnRotate;
  /// Opens the settings dialog.
  engine::Ref<engine::Button> btnSetting;
  /// The new-region notice.
  engine::Ref<UiCollectionToaster> collectionToaster;

  /// Gives the notice the selected country's icon and shows the in-play view (every spawn).
  void Show() override;
  /// Hides the in-play view.
  void Hide() override;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void OpenSettings();
  /// The in-play view is up with its settings button: Back opens the settings.
  bool TakesBack() const;

  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik::UI
