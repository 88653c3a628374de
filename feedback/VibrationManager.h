#pragma once
// VibrationManager: the player's vibration switch (stored under "VIB") and
// the two vibrations of play — a light tick when a piece spawns and a firmer
// knock when a piece first touches down — played only while the switch is on.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Zavik {

class VibrationManager : public Common::Singleton<VibrationManager> {
public:
  /// The vibration played at a spawn (set by the scene's assembly).
  engine::Ref<engine::FeedbackPlayer> spawnFeedbacks;
  /// The vibration played at a piece's first touch-down (set by the scene's assembly).
  engine::Ref<engine::FeedbackPlayer> landFeedbacks;
  /// The vibration switch; false until loaded from "VIB" (default on) before the first frame,
  /// stored then and on every change. The settings dialog shows and sets it.
  engine::ReactiveProperty<bool> IsOnVibration{false};

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void OnSwitched(bool on);
  static void Play(const engine::Ref<engine::FeedbackPlayer>& player);

  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik
