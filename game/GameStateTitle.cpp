#include "game/GameStateTitle.h"

#include "common/StateMachine.h"
#include "game/GameManager.h"
#include "ui/UITitle.h"

namespace Zavik {

void GameStateTitle::OnEnter(Common::IStateArg*) {
  disposable.Add(UITitle::OnClickStartMessage::ReceiveGlobal([this](UITitle::OnClickStartMessage&) {
    for (auto& o : titleObjects)
      if (o) o->SetActive(false);
    for (auto& o : inGameObjects)
      if (o) o->SetActive(true);
    if (machine) machine->ChangeState(int(GameManager::States::StartPlay), nullptr);
  }));
}

void GameStateTitle::OnExit() {
  disposable.Clear();
}

} // namespace Zavik
