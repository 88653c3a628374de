/*
 * Keeps a body's settings in plain members and has the physics world re-read them whenever one
 * changes. Velocities, forces and sleep skip that route and act directly on the Bullet body, if
 * there is one. Without a Bullet body, velocities are only remembered, while forces and sleep
 * requests are dropped. Calls that set something moving wake the body first, since a frozen one
 * has no mass to respond with.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsBody.h"

namespace engine {
using detail::FromBt;
using detail::ToBt;

Rigidbody::~Rigidbody() {
  // Only the body pointer is safe here: the object's component list may be half destroyed.
  if (world_) world_->RigidbodyRemoved(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && !body_) w->RigidbodyChanged(*this);
}

// A world already holding this component is told even while it is disabled; otherwise only an
// active, enabled one announces itself to the current world.
void Rigidbody::Changed() {
  if (world_) {
    world_->RigidbodyChanged(*this);
  } else if (PhysicsWorld* w = PhysicsWorld::Current(); w && isActiveAndEnabled()) {
    w->RigidbodyChanged(*this); // attaches to a collider already in the world
  }
}

void Rigidbody::SetMass(float m) {
  mass_ = std::max(m, 1e-4f);
  Changed();
}

Vec3 Rigidbody::velocity() const {
  return body_ && body_->body ? FromBt(body_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  velocity_ = v;
  // Kinematic bodies move only by their transform; their velocity comes from that.
  if (!body_ || !body_->body || isKinematic_) return;
  // A zero velocity does not wake the body, so setting it every frame lets a resting body sleep
  // on.
  if (v.SqrMagnitude() > 0) body_->Wake();
  // The factor drops motion on locked axes: (2, 5, 0) with factor (1, 0, 1) becomes (2, 0, 0).
  body_->body->setLinearVelocity(ToBt(v) * body_->body->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
  return body_ && body_->body ? FromBt(body_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (!body_ || !body_->body || isKinematic_) return;
  if (w.SqrMagnitude() > 0) body_->Wake();
  body_->body->setAngularVelocity(ToBt(w) * body_->body->getAngularFactor());
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  Changed();
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity_ = value;
  Changed();
}

void Rigidbody::SetDrag(float d) {
  drag_ = std::max(0.0f, d);
  Changed();
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  Changed();
}

// Multiplying by the mass cancels Bullet's division by it. For mass 2 and a vector of length 3,
// Impulse changes the speed by 1.5 and VelocityChange by 3. The two force modes act over the next
// step instead of at once.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  if (!body_ || !body_->body || isKinematic_) return;
  body_->Wake(); // a frozen body has no mass to take the push
  btRigidBody& b = *body_->body;
  btVector3 v = ToBt(f);
  switch (mode) {
  case ForceMode::Force:
    b.applyCentralForce(v);
    break;
  case ForceMode::Acceleration:
    b.applyCentralForce(v * mass_);
    break;
  case ForceMode::Impulse:
    b.applyCentralImpulse(v);
    break;
  case ForceMode::VelocityChange:
    b.applyCentralImpulse(v * mass_);
    break;
  }
}

void Rigidbody::WakeUp() {
  if (body_) body_->Wake();
}

void Rigidbody::Sleep() {
  if (!body_ || !body_->body || isKinematic_) return;
  btRigidBody& b = *body_->body;
  // Velocities are cleared first so that the body does not resume its old motion when woken.
  b.setLinearVelocity({0, 0, 0});
  b.setAngularVelocity({0, 0, 0});
  b.setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
  return body_ && body_->body && body_->body->getActivationState() == ISLAND_SLEEPING;
}

Collider* Rigidbody::collider() const {
  return body_ ? body_->collider : nullptr;
}

} // namespace engine
