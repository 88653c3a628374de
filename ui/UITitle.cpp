#include "ui/UITitle.h"

#include "engine/task/Task.h"
#include "game/DailyMap.h"
#include "game/MapPieceManager.h"

namespace Zavik {

void UITitle::Show() {
  if (startHandler) startHandler->Dispose();
  startHandler = footerMenu->StartButton()->OnClickAsObservable().Subscribe(
      [this](const engine::Unit&) { OnClickStart(); });
  if (dailyHandler) dailyHandler->Dispose();
  if (dailyButton)
    dailyHandler = dailyButton->OnClickAsObservable().Subscribe(
        [this](const engine::Unit&) { OnClickDaily(); });
  view->Show();
  engine::Forget(footerMenu->ShowAsync(), "FooterMenu.ShowAsync",
                 engine::Ref<engine::Object>(footerMenu.get()));
}

void UITitle::OnClickStart() {
  view->Hide();
  OnClickStartMessage::Instance().PublishGlobal();
}

void UITitle::OnClickDaily() {
  // The day's map, then the start as the start button gives it (which hides the footer too).
  if (MapPieceManager* pieces = MapPieceManager::I())
    pieces->StartDaily(DailyMap::ForDay(DailyMap::TodayUtc()));
  footerMenu->StartButton()->Click();
}

void UITitle::OnDisable() {
  if (startHandler) {
    startHandler->Dispose();
    startHandler.reset();
  }
  if (dailyHandler) {
    dailyHandler->Dispose();
    dailyHandler.reset();
  }
}

} // namespace Zavik
