/*
 * Plays one feedback when a piece spawns and another on its first collision, while the stored
 * vibration switch is on. Start loads the switch, where a missing key counts as on, then
 * subscribes; switching off saves 0 and stops both players.
 */
#include "feedback/VibrationManager.h"

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "game/MapPiece.h"

namespace Zavik {

void VibrationManager::Start() {
  IsOnVibration.SetValue(SaveDataExtension::LoadInt(SaveDataKeys::KEY_VIBRATION, 1) > 0);
  subscriptions.Add(IsOnVibration.Subscribe([this](const bool& on) { OnSwitched(on); }));
  subscriptions.Add(
      MapPiece::FirstCollisionEvent::ReceiveGlobal([this](MapPiece::FirstCollisionEvent&) {
        // Read as each event arrives, so a change applies from the next event.
        if (IsOnVibration.Value()) Play(landFeedbacks);
      }));
  subscriptions.Add(MapPiece::OnSpawnEvent::ReceiveGlobal([this](MapPiece::OnSpawnEvent&) {
    if (IsOnVibration.Value()) Play(spawnFeedbacks);
  }));
}

void VibrationManager::OnDestroy() {
  // The handlers capture `this`, so they must not outlive it.
  subscriptions.Dispose();
}

void VibrationManager::OnSwitched(bool on) {
  SaveDataExtension::SaveInt(SaveDataKeys::KEY_VIBRATION, on ? 1 : 0);
  if (on) return;
  // A pattern's later pulses are still due: switched off means silent from now on.
  for (auto* player : {spawnFeedbacks.get(), landFeedbacks.get()})
    if (player) player->StopFeedbacks();
}

void VibrationManager::Play(const engine::Ref<engine::FeedbackPlayer>& player) {
  if (engine::FeedbackPlayer* p = player.get()) p->PlayFeedbacks();
}

} // namespace Zavik
