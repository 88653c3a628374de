#pragma once
// GameStateAdjustCamera: after each landing, lifts the camera rig (which
// carries the spawn zone) a fixed step per frame while any piece overlaps the
// spawn zone, then hands over to Spawn.

#include <cstdint>

#include "common/StateBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace Zavik {

class GameStateAdjustCamera : public Common::StateBase {
public:
  /// The camera rig that is lifted.
  engine::Ref<engine::Transform> cameraGroup;
  /// Marks the spawn zone; a child of cameraGroup so that it rises with it.
  engine::Ref<engine::BoxCollider> spawnPosCollider;
  /// The layers tested (set on entry).
  uint32_t layerMask = 0;
  /// Lift per frame, world units.
  float moveY = 0.025f;

  void OnEnter(Common::IStateArg* arg) override;
  void OnExit() override {}
  void OnUpdate() override;
};

} // namespace Zavik
