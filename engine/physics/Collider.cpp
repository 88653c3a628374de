/*
 * Ties a collider to a physics world: enabling registers it with the current one, while disabling
 * or destruction unregisters it from the world held in world_. Setters store the new value before
 * notifying that world, and without one they only store it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetMaterial(const PhysicMaterial& m) {
  material_ = m;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::SetFriction(float f) {
  PhysicMaterial m = material_;
  m.dynamicFriction = f;
  SetMaterial(m);
}

void Collider::SetBounciness(float b) {
  PhysicMaterial m = material_;
  m.bounciness = b;
  SetMaterial(m);
}

Rigidbody* Collider::attachedRigidbody() const {
  return GetComponent<Rigidbody>();
}

Bounds Collider::bounds() const {
  return WorldBounds(transform().localToWorldMatrix());
}

Bounds Collider::WorldBounds(const Mat4& toWorld) const {
  Bounds local = LocalBounds();
  Vec3 lo = local.min(), hi = local.max();
  Bounds out{toWorld.MultiplyPoint(lo), {}};
  // Bits 0, 1 and 2 of i pick hi over lo for x, y and z, so i = 5 gives (hi.x, lo.y, hi.z). Corner
  // 0 (all lo) already seeded the box.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(
        toWorld.MultiplyPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

void Collider::GeometryChanged() {
  // Counts even while unregistered, so a version noted earlier still differs afterwards.
  ++geometryVersion_;
  if (world_) world_->GeometryChanged(*this);
}

} // namespace engine
