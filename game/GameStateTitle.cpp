/*
 * Subscribes on entry to the start click; its handler swaps the title objects for the in-game
 * ones, then requests StartPlay.
 */
#include "game/GameStateTitle.h"

#include "common/StateMachine.h"
#include "game/GameManager.h"
#include "game/ScreenMessages.h"

namespace Zavik {

void GameStateTitle::OnEnter(Common::IStateArg*) {
  disposable.Add(ScreenMessages::OnClickStartMessage::ReceiveGlobal(
      [this](ScreenMessages::OnClickStartMessage&) {
        for (auto& o : titleObjects)
          if (o) o->SetActive(false);
        for (auto& o : inGameObjects)
          if (o) o->SetActive(true);
        if (machine) machine->ChangeState(int(GameManager::States::StartPlay), nullptr);
      }));
}

void GameStateTitle::OnExit() {
  // Drops the subscription, whose handler captures this state, until OnEnter subscribes again.
  disposable.Clear();
}

} // namespace Zavik
