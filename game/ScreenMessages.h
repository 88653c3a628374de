#pragma once
// ScreenMessages: the presses of the screens that the game acts on. They are
// declared here, below the screens, so that the game receives them without
// knowing who publishes them; each screen names the message it publishes as
// its own (UITitle::OnClickStartMessage, UiResult::OnClickRestartMessage and
// CountrySelectPopup::OnClosedMessage are these very classes).

#include "common/BrokerMessage.h"
#include "data/Country.h"

namespace Zavik {

struct ScreenMessages {
  /// The start button was pressed on the title screen.
  class OnClickStartMessage : public Common::BrokerMessage<OnClickStartMessage> {};
  /// The start button was pressed on the result screen.
  class OnClickRestartMessage : public Common::BrokerMessage<OnClickRestartMessage> {};
  /// The country selection dialog went away with `SelectedCountry` marked.
  class OnClosedMessage : public Common::BrokerMessage<OnClosedMessage, Constants::Country> {
  public:
    Constants::Country SelectedCountry() const { return param1; }
  };
};

} // namespace Zavik
