/*
 * Repeats one overlap test per unpaused frame: a blocked spawn zone lifts the rig and keeps the
 * state, a free one moves on to Spawn.
 */
#include "game/GameStateAdjustCamera.h"

#include "common/StateMachine.h"
#include "common/TransformExtension.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/Constants.h"
#include "game/GameManager.h"

namespace Zavik {

void GameStateAdjustCamera::OnEnter(Common::IStateArg*) {
  layerMask = engine::Layers::GetMask({Constants::LAYER_MAP_PIECE});
}

void GameStateAdjustCamera::OnUpdate() {
  // The climb moves a fixed step per frame of play; a paused game does not climb.
  if (engine::Time::gamePaused()) return;
  bool overlaps = false;
  // With no collider set, overlaps stays false and the state goes straight to Spawn.
  if (spawnPosCollider) {
    const engine::Transform& box = spawnPosCollider->transform();
    overlaps = engine::Physics::CheckBox(box.position(), spawnPosCollider->bounds().extents,
                                         box.rotation(), layerMask);
  }
  if (overlaps) {
    if (cameraGroup) TransformExtension::AddPositionY(*cameraGroup, moveY);
    // Staying in the state makes the next frame test again. An overlap that clears after 0.1 units
    // takes four lifts of 0.025, and the fifth frame switches to Spawn.
    return;
  }
  if (machine) machine->ChangeState(int(GameManager::States::Spawn), nullptr);
}

} // namespace Zavik
