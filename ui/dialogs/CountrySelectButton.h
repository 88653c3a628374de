#pragma once
// CountrySelectButton: the footer's button that always shows the selected
// country's icon and opens the country selection (at the title and on the
// result screen alike).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Zavik {

class CountrySelectButton : public engine::Component {
public:
  engine::Ref<engine::Button> mainButton;
  engine::Ref<engine::Image> countryImage;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik
