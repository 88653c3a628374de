#include "game/GameProgress.h"

#include "game/MyEvents.h"
#include "ui/UiResult.h"

namespace Zavik {

void GameProgress::Start() {
  subscriptions.Add(MyEvents::MapPieceFallStopEvent::ReceiveGlobal(
      [this](MyEvents::MapPieceFallStopEvent&) { countScore.SetValue(countScore.Value() + 1); }));
  subscriptions.Add(UI::UiResult::OnClickRestartMessage::ReceiveGlobal(
      [this](UI::UiResult::OnClickRestartMessage&) { Reset(); }));
}

void GameProgress::OnDestroy() {
  subscriptions.Clear();
}

void GameProgress::Reset() {
  countScore.SetValue(0);
}

} // namespace Zavik
