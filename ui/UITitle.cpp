/*
 * Turns a press of the footer's start button into the global start message, from Show until the
 * component is disabled.
 */
#include "ui/UITitle.h"

#include "engine/task/Task.h"

namespace Zavik {

void UITitle::Show() {
  // Drops the earlier listener, so a repeated Show still gives one message per press.
  if (startHandler) startHandler->Dispose();
  startHandler = footerMenu->StartButton()->OnClickAsObservable().Subscribe(
      [this](const engine::Unit&) { OnClickStart(); });
  view->Show();
  engine::Forget(footerMenu->ShowAsync(), "FooterMenu.ShowAsync",
                 engine::Ref<engine::Object>(footerMenu.get()));
}

void UITitle::OnClickStart() {
  view->Hide();
  OnClickStartMessage::Instance().PublishGlobal();
}

void UITitle::OnDisable() {
  if (startHandler) {
    startHandler->Dispose();
    startHandler.reset();
  }
}

} // namespace Zavik
