#pragma once
// UITitle: the title screen. Its start is the footer's start button: the
// title listens to it only while the title component is enabled, so after the
// first game has started the button no longer publishes the start message.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/View.h"
#include "game/ScreenMessages.h"
#include "ui/FooterMenu.h"

namespace Zavik {

class UITitle : public engine::Component {
public:
  /// The start button was pressed on the title screen (declared with the game, which acts on
  /// it).
  using OnClickStartMessage = ScreenMessages::OnClickStartMessage;

  /// The title's view (set in the scene).
  engine::Ref<engine::View> view;
  /// The footer menu whose start button starts the game (set in the scene).
  engine::Ref<FooterMenu> footerMenu;
  /// "Today's map": starts a game of the map of the day (set in the scene).
  engine::Ref<engine::Button> dailyButton;

  /// Listens to the start button, shows the title view and starts showing the footer.
  virtual void Show();

protected:
  /// Starts the map of the day that waited for its country's shapes once they are in.
  void Update() override;
  void OnDisable() override;

private:
  void OnClickStart();
  void OnClickDaily();

  engine::DisposablePtr startHandler;
  engine::DisposablePtr dailyHandler;
  /// The map of the day was asked for while its country's shapes were on their way.
  bool dailyWaiting = false;
};

} // namespace Zavik
