#pragma once
// Internal: the Bullet side of one collider. Included by the physics module's sources, its tests
// and the raw-Bullet comparison benchmark.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace engine::detail {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

/// Hands Bullet the pose the game gave a kinematic body; Bullet's writes are ignored because
/// dynamic poses are read straight from the body after the step.
class TargetMotionState final : public btMotionState {
public:
  btTransform target = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = target; }
  void setWorldTransform(const btTransform&) override {}
};

/// The collision shape built from a collider's geometry at one scale, with what it owns.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> root;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  float thinnest = 0; ///< smallest extent of the shape's local bounds (drives CCD)
};

struct PhysicsBody {
  enum class Type { Static, Kinematic, Dynamic };

  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr; // nullptr: a static collider
  uint32_t serial = 0;            // never reused: identifies the body in contact pairs
  size_t index = 0;               // position in the world's body list

  BuiltShape shape;
  // While the scale changes from step to step (a grow-in), `shape` is `exactShape` (built at
  // `exactScale`) scaled, not rebuilt: shrinking hulls by the margin every frame costs more than
  // the rest of a landing frame. A scale that holds for a whole step is built exactly again.
  BuiltShape exactShape;
  Vec3 exactScale{1, 1, 1};
  bool scaledCopy = false;
  int scaleHeldSteps = 0;
  TargetMotionState motion;
  std::unique_ptr<btRigidBody> body; // nullptr while the collider has no usable geometry
  bool inWorld = false;
  bool ignored = false; // a second collider on a Rigidbody's object: registered, not simulated

  Type type = Type::Static;
  bool trigger = false;
  bool moved = false;      // a static collider that has moved: simulated as a kinematic object
  bool addedMoved = false; // `moved` as it was when the body was last added to the world
  int layer = 0;
  uint64_t seenVersion = 0; // transform version last read or written
  uint64_t geometryVersion = 0;
  Vec3 scale{1, 1, 1}; // lossy scale the shape was built for

  bool wasActive = false; // before the current step
  Vec3 preStepVelocity{};

  // Resting as fixed: a dynamic body that stayed still for long inside a large island is given
  // Bullet's static flag (the solver and the islands then treat it like the ground) until
  // something reaches it. Mass and inertia are kept to give them back exactly.
  bool frozen = false;
  float restSeconds = 0; ///< time spent below the sleep thresholds (or asleep), reset on a wake
  float mass = 0;
  btVector3 inertia{0, 0, 0};

  /// Makes a resting dynamic body fixed and asleep, velocities zero.
  void Freeze();
  /// Gives a frozen body its mass back and wakes it; nothing for other bodies.
  void Thaw();
  /// Thaws, wakes and restarts the rest clock: whatever the game does to a body wakes it.
  void Wake();

  /// Partners (with a higher serial) this body touched at the last collection, and when.
  struct Touch {
    uint32_t partner;
    uint32_t stamp;
  };
  std::vector<Touch> touching;
};

} // namespace engine::detail
