#pragma once
// Tweens of a Transform. Each holds a handle to its target: once the target is
// destroyed the tween stops silently (no update, completion or kill callback).
//   tween::Scale(tr, initialScale, 0.5f).SetEase(Ease::OutBounce);
//   tween::Move(coin, target, 0.5f);
//   tween::LocalRotate(tr, {0, 0, -30}, 0.1f, RotateMode::LocalAxisAdd);

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
  /// Turns along the shortest way to the rotation given by the end Euler angles.
  Fast,
  /// Adds the Euler angles about the target's own local axes: at the end the local rotation is
  /// exactly start × Euler(angles).
  LocalAxisAdd,
};

namespace tween {

/// World position to `end` over `duration` seconds.
Tween Move(Ref<Transform> target, Vec3 end, float duration);
/// Local position to `end`.
Tween LocalMove(Ref<Transform> target, Vec3 end, float duration);
/// Local x to `end`; y and z are left to others.
Tween LocalMoveX(Ref<Transform> target, float end, float duration);
/// Local y to `end` (with SetRelative: by `end`).
Tween LocalMoveY(Ref<Transform> target, float end, float duration);
/// Local scale to `end`.
Tween Scale(Ref<Transform> target, Vec3 end, float duration);
/// Local scale to (end, end, end).
Tween Scale(Ref<Transform> target, float end, float duration);
/// Local rotation, by Euler angles in degrees (see RotateMode).
Tween LocalRotate(Ref<Transform> target, Vec3 eulerDeg, float duration,
                  RotateMode mode = RotateMode::Fast);

} // namespace tween

} // namespace engine
