/*
 * Shows the ground first, then asks the machine for Spawn at once, without waiting for anything.
 */
#include "game/GameStateStartPlay.h"

#include "common/StateMachine.h"
#include "game/GameManager.h"

namespace Zavik {

void GameStateStartPlay::OnEnter(Common::IStateArg*) {
  if (groundManager) groundManager->ShowGround();
  if (machine) machine->ChangeState(int(GameManager::States::Spawn), nullptr);
}

} // namespace Zavik
