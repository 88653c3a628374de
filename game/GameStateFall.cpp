#include "game/GameStateFall.h"

#include "engine/core/Time.h"
#include "game/MapPieceManager.h"
#include "game/MyEvents.h"

namespace Zavik {

void GameStateFall::OnEnter(Common::IStateArg*) {
  MapPieceManager* pieces = MapPieceManager::I();
  if (MapPiece* piece = pieces ? pieces->CurrentPiece() : nullptr) piece->Fall();
}

void GameStateFall::OnUpdate() {
  // A paused game holds the piece in the air: its rest test waits for the simulation.
  if (engine::Time::gamePaused()) return;
  MapPieceManager* pieces = MapPieceManager::I();
  MapPiece* piece = pieces ? pieces->CurrentPiece() : nullptr;
  if (piece && piece->IsFallFinished())
    MyEvents::MapPieceFallStopEvent::Instance(piece).PublishGlobal();
}

} // namespace Zavik
