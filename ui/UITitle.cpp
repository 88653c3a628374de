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
  MapPieceManager* pieces = MapPieceManager::I();
  if (pieces) pieces->StartDaily(DailyMap::ForDay(DailyMap::TodayUtc()));
  // The day's country may not have come in yet: the start button shows that it waits, and the
  // game starts once its shapes are there.
  dailyWaiting = pieces && !pieces->CurrentCountryReady();
  if (!dailyWaiting) footerMenu->StartButton()->Click();
}

void UITitle::Update() {
  if (!dailyWaiting) return;
  const MapPieceManager* pieces = MapPieceManager::I();
  // Another country chosen meanwhile ends the map of the day, and the wait for it.
  if (!pieces || !pieces->Daily()) {
    dailyWaiting = false;
    return;
  }
  if (!pieces->CurrentCountryReady()) return;
  dailyWaiting = false;
  footerMenu->StartButton()->Click();
}

void UITitle::OnDisable() {
  dailyWaiting = false;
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
