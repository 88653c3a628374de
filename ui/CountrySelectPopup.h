#pragma once
// CountrySelectPopup: the country selection dialog. Minimal first form: the
// message it publishes when it goes away; the dialog comes with the dialogs.

#include "common/BrokerMessage.h"
#include "engine/core/Component.h"
#include "game/Constants.h"

namespace Zavik {

class CountrySelectPopup : public engine::Component {
public:
  /// The dialog went away with `SelectedCountry` marked.
  class OnClosedMessage : public Common::BrokerMessage<OnClosedMessage, Constants::Country> {
  public:
    Constants::Country SelectedCountry() const { return param1; }
  };
};

} // namespace Zavik
