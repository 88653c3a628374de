#pragma once
// CountrySelectCell: one country in the country selection dialog — its flag,
// its name and a check mark while it is the one marked.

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

  Constants::Country Country() const { return country; }
  /// Activates the cell and binds it to `countryModel`; a click marks it in `parent`.
  void Init(const CountryModel& countryModel, CountrySelectPopup* parent, bool isSelected);
  /// Shows or hides the check mark.
  void SetSelected(bool isSelected);

protected:
  void OnDestroy() override;

private:
  Constants::Country country = Constants::Country::USA;
  engine::DisposablePtr clickListener;
};

} // namespace Zavik
