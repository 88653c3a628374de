#pragma once
// GameStateStartPlay: the beginning of every game; shows the equipped ground.

#include "common/StateBase.h"
#include "engine/core/Ref.h"
#include "game/GroundManager.h"

namespace Zavik {

class GameStateStartPlay : public Common::StateBase {
public:
  engine::Ref<GroundManager> groundManager;

  void OnEnter(Common::IStateArg* arg) override;
  void OnExit() override {}
  void OnUpdate() override {}
};

} // namespace Zavik
