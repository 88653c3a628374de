#pragma once
// GameStateInput: the held piece follows the drag along x; a tap or the end
// of the drag releases it.

#include "common/StateBase.h"
#include "engine/core/Math.h"

namespace Zavik {

class GameStateInput : public Common::StateBase {
public:
  /// Moves the current piece's x to `hitPos.x`; y and z stay.
  void OnDrag(engine::Vec3 hitPos);

  void OnEnter(Common::IStateArg* arg) override {}
  void OnExit() override {}
  void OnUpdate() override {}

protected:
  void Awake() override;
};

} // namespace Zavik
