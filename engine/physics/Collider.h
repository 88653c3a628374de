#pragma once
// Collider: the shape of an object for physics. A collider alone is static (or moved as a
// kinematic object when its transform changes, e.g. a child of a moving rig); with a Rigidbody
// on the same object it is that body's shape. One collider per body: further colliders on an
// object with a Rigidbody are ignored (and logged once).
//
// Shapes follow the object's lossy scale (tiny scales are clamped so a grow-in from zero never
// builds a degenerate shape). Convex shapes are shrunk by the collision margin so that the
// rounded outline Bullet collides with matches the authored points.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsBody;
}

class Collider : public Component {
public:
  enum class Kind { Box, ConvexHull, Compound };

  ~Collider() override;

  /// Triggers report OnTriggerEnter to both objects and never push or raise contact-begin.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& m);
  float friction() const { return material_.dynamicFriction; }
  void SetFriction(float f);
  float bounciness() const { return material_.bounciness; }
  void SetBounciness(float b);

  /// The Rigidbody on this object, or nullptr (static collider).
  Rigidbody* attachedRigidbody() const;
  /// World-space axis-aligned bounds of the shape as authored (points / box under the object's
  /// current transform), whether or not the collider is in a physics world.
  Bounds bounds() const;

  Kind kind() const { return kind_; }
  /// Rises whenever the authored geometry changes (the world rebuilds the shape).
  uint64_t geometryVersion() const { return geometryVersion_; }

  void OnEnable() override;
  void OnDisable() override;

protected:
  explicit Collider(Kind k) : kind_(k) {}
  /// Call after changing the authored geometry.
  void GeometryChanged();
  /// Bounds of the authored geometry in the object's local space (before scale).
  virtual Bounds LocalBounds() const = 0;
  /// World bounds of the authored geometry under `toWorld`; the default transforms the corners of
  /// LocalBounds().
  virtual Bounds WorldBounds(const Mat4& toWorld) const;

private:
  friend class PhysicsWorld;
  Kind kind_;
  bool isTrigger_ = false;
  PhysicMaterial material_;
  uint64_t geometryVersion_ = 1;
  PhysicsWorld* world_ = nullptr;       // the world this collider is registered with
  detail::PhysicsBody* body_ = nullptr; // its body there, owned by the world
};

} // namespace engine
