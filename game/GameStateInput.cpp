/*
 * Receives GameInput's messages for the whole life of the component and acts on them only while
 * this state is current. Drags shift the piece that MapPieceManager holds, and DragEnd moves the
 * machine to Fall.
 */
#include "game/GameStateInput.h"

#include "common/StateMachine.h"
#include "engine/reactive/Lifetime.h"
#include "game/GameInput.h"
#include "game/GameManager.h"
#include "game/MapPieceManager.h"

namespace Zavik {

void GameStateInput::Awake() {
  StateBase::Awake();
  // The enabled flag means "current": touches outside Input are ignored here.
  engine::AddTo(GameInput::DragEvent::ReceiveGlobal([this](GameInput::DragEvent& e) {
                  if (enabled()) OnDrag(e.TouchPos());
                }),
                *this);
  engine::AddTo(GameInput::DragEnd::ReceiveGlobal([this](GameInput::DragEnd&) {
                  // Once Fall is current, a further DragEnd is ignored here.
                  if (enabled() && machine)
                    machine->ChangeState(int(GameManager::States::Fall), nullptr);
                }),
                *this);
}

void GameStateInput::OnDrag(engine::Vec3 hitPos) {
  MapPieceManager* pieces = MapPieceManager::I();
  MapPiece* piece = pieces ? pieces->CurrentPiece() : nullptr;
  if (!piece) return;
  const engine::Vec3 p = piece->transform().position();
  // Only x is taken from the hit: a piece at (0, 5, 0) with a hit at x 1.5 goes to (1.5, 5, 0).
  piece->transform().SetPosition({hitPos.x, p.y, p.z});
}

} // namespace Zavik
