#pragma once
// CountrySelectCell: one country in the country selection dialog — its flag,
// its name and a check mark while it is the one marked. A country whose shapes
// are still on their way shows dimmed with counting dots; it can be marked all
// the same (the game waits for it when it starts).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "game/CountryModel.h"

namespace Zavik {

class CountrySelectPopup;

class CountrySelectCell : public engine::Component {
public:
  engine::Ref<engine::Button> mainButton;
  /// The check mark.
  engine::Ref<engine::GameObject> checkImageObject;
  engine::Ref<engine::Image> countryImage;
  /// The country's name (follows the language).
  engine::Ref<engine::LocalizedText> countryName;
  engine::Ref<CountrySelectPopup> countrySelectPopup;
  /// The dots shown while the country's shapes are on their way.
  engine::Ref<engine::GameObject> waitingObject;

  Constants::Country Country() const { return country; }
  /// Activates the cell and binds it to `countryModel`; a click marks it in `parent`.
  void Init(const CountryModel& countryModel, CountrySelectPopup* parent, bool isSelected);
  /// Shows or hides the check mark.
  void SetSelected(bool isSelected);
  /// Shows the country as still arriving (dimmed, counting dots) or as ready.
  void SetWaiting(bool waiting);
  bool Waiting() const { return waiting; }

protected:
  void OnDestroy() override;

private:
  Constants::Country country = Constants::Country::USA;
  bool waiting = false;
  engine::DisposablePtr clickListener;
};

} // namespace Zavik
