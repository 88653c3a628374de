#pragma once
// CountrySelectPopup: the country selection dialog. Minimal first form: the
// message it publishes when it goes away; the dialog comes with the dialogs.

#include "engine/core/Component.h"
#include "game/ScreenMessages.h"

namespace Zavik {

class CountrySelectPopup : public engine::Component {
public:
  /// The dialog went away with `SelectedCountry` marked (declared with the game, which acts on
  /// it).
  using OnClosedMessage = ScreenMessages::OnClosedMessage;
};

} // namespace Zavik
