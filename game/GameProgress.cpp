/*
 * Keeps the score purely by listening to landing and restart messages; GameStateGameOver reads it
 * for the reward.
 */
#include "game/GameProgress.h"

#include "game/MyEvents.h"
#include "game/ScreenMessages.h"

namespace Zavik {

void GameProgress::Start() {
  subscriptions.Add(MyEvents::MapPieceFallStopEvent::ReceiveGlobal(
      [this](MyEvents::MapPieceFallStopEvent&) { countScore.SetValue(countScore.Value() + 1); }));
  // Resets on the press itself, before GameManager's restart delay has passed.
  subscriptions.Add(ScreenMessages::OnClickRestartMessage::ReceiveGlobal(
      [this](ScreenMessages::OnClickRestartMessage&) { Reset(); }));
}

void GameProgress::OnDestroy() {
  subscriptions.Clear();
}

void GameProgress::Reset() {
  countScore.SetValue(0);
}

} // namespace Zavik
