#pragma once
// GameStateSpawn: puts the next piece at the spawn point, plays the spawn
// feedback and, 0.5 s later, announces the end of the wait. A country whose
// shapes have not come in yet is waited for first.

#include "common/InterfaceRef.h"
#include "common/StateBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reactive/Disposable.h"
#include "game/IInplayDisplay.h"

namespace engine {
class FeedbackPlayer;
}

namespace Zavik {

class GameStateSpawn : public Common::StateBase {
public:
  static constexpr double SPAWN_WAIT_SECONDS = 0.5;

  /// The in-play display (set by the scene's assembly).
  Common::InterfaceRef<IInplayDisplay> uiInplay;
  /// The spawn feedback (effects played at the spawn point).
  engine::Ref<engine::FeedbackPlayer> spawnFeedbacks;
  /// The spawn point.
  engine::Ref<engine::Transform> spawnTransform;

  void OnEnter(Common::IStateArg* arg) override;
  /// Ends a wait still running, so that it cannot fire into a later state.
  void OnExit() override;
  /// Spawns the piece that waited for its country's shapes once they are in.
  void OnUpdate() override;
  /// True while the selected country's shapes are still on their way and no piece is out.
  bool WaitingForShapes() const { return waitingForShapes; }

private:
  void SpawnNext();

  engine::DisposablePtr spawnWait;
  bool waitingForShapes = false;
};

} // namespace Zavik
