#pragma once
// GameStateFall: the released piece falls; as soon as it is at rest the
// landing is announced.

#include "common/StateBase.h"

namespace Zavik {

class GameStateFall : public Common::StateBase {
public:
  void OnEnter(Common::IStateArg* arg) override;
  void OnExit() override {}
  void OnUpdate() override;
};

} // namespace Zavik
