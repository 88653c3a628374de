#include "game/GameStateSpawn.h"

#include "engine/fx/FeedbackPlayer.h"
#include "engine/reactive/Lifetime.h"
#include "engine/reactive/MainLoopTimers.h"
#include "game/MapPieceManager.h"
#include "game/MyEvents.h"

namespace Zavik {

void GameStateSpawn::OnEnter(Common::IStateArg*) {
  if (uiInplay) uiInplay->Show();
  // The selected country's shapes may still be on their way (a page brings them after its
  // first frame): the piece comes once they are in.
  const MapPieceManager* pieces = MapPieceManager::I();
  waitingForShapes = pieces && !pieces->CurrentCountryReady();
  if (!waitingForShapes) SpawnNext();
}

void GameStateSpawn::OnUpdate() {
  const MapPieceManager* pieces = MapPieceManager::I();
  if (!waitingForShapes || !pieces || !pieces->CurrentCountryReady()) return;
  waitingForShapes = false;
  SpawnNext();
}

void GameStateSpawn::SpawnNext() {
  const engine::Vec3 at = spawnTransform ? spawnTransform->position() : engine::Vec3{};
  if (MapPieceManager* pieces = MapPieceManager::I()) pieces->SpawnPiece(at);
  if (spawnFeedbacks) spawnFeedbacks->PlayFeedbacks(at, 1.0f);
  if (spawnWait) spawnWait->Dispose();
  spawnWait = engine::AddTo(
      engine::MainLoopTimers::ScheduleOnGameClock(
          SPAWN_WAIT_SECONDS, [] { MyEvents::PieceSpawnWaitEndEvent::Instance().PublishGlobal(); }),
      *this);
}

void GameStateSpawn::OnExit() {
  waitingForShapes = false;
  // Leaving Spawn early (a game over during the wait) must not let the wait switch the
  // finished game to Input later.
  if (spawnWait) spawnWait->Dispose();
  spawnWait.reset();
}

} // namespace Zavik
