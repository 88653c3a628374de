#pragma once
// Rigidbody: makes the collider on the same object a moving body. Dynamic bodies are moved by
// the simulation and write their pose back to the transform after each step; kinematic bodies
// follow their transform (moved by the game, tweens or a parent) and push dynamic ones.
// Any transform change the game makes is picked up before the next step: a position set on a
// dynamic body teleports it (keeping its velocity).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;
namespace detail {
struct PhysicsBody;
}

/// Per-axis locks of motion and rotation (world axes), combinable with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

/// How AddForce interprets its vector.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody final : public Component {
public:
  ~Rigidbody() override;

  /// Mass in kg (> 0; smaller values are clamped to 1e-4).
  float mass() const { return mass_; }
  void SetMass(float m);
  /// Linear velocity, world units per second.
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  /// Angular velocity, radians per second about world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 w);
  /// Kinematic bodies follow their transform and are not moved by forces or contacts.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  /// Linear damping per second (0 = none), as v *= 1 / (1 + drag * dt).
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);

  /// Adds a force (or impulse / velocity change) at the centre of mass; wakes the body.
  void AddForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void WakeUp();
  /// Puts the body to sleep at once (velocities become zero) until something touches it.
  void Sleep();
  bool IsSleeping() const;

  /// The collider this body moves, or nullptr while the object has none.
  Collider* collider() const;

  void OnEnable() override;

private:
  friend class PhysicsWorld;
  void Changed(); // tell the world to re-read the settings

  float mass_ = 1.0f;
  Vec3 velocity_{};        // used while the body is not in a world
  Vec3 angularVelocity_{}; // likewise
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  detail::PhysicsBody* body_ = nullptr; // set by the world while the body exists
  PhysicsWorld* world_ = nullptr;
};

} // namespace engine
