#include "engine/physics/internal/PhysicsBody.h"

namespace engine::detail {

void PhysicsBody::Freeze() {
  if (frozen || !body || type != Type::Dynamic) return;
  frozen = true;
  btRigidBody& b = *body;
  b.setLinearVelocity({0, 0, 0});
  b.setAngularVelocity({0, 0, 0});
  b.setInterpolationLinearVelocity({0, 0, 0});
  b.setInterpolationAngularVelocity({0, 0, 0});
  b.setInterpolationWorldTransform(b.getWorldTransform());
  // Zero mass sets CF_STATIC_OBJECT: the solver uses its fixed body, islands stop at it, and the
  // body stays in the world's list of moving bodies, so its pairs and manifolds live on.
  b.setMassProps(0, btVector3(0, 0, 0));
  b.updateInertiaTensor();
  b.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::Thaw() {
  if (!frozen) return;
  frozen = false;
  btRigidBody& b = *body;
  b.setMassProps(mass, inertia);
  b.updateInertiaTensor();
  b.forceActivationState(ACTIVE_TAG);
  b.setDeactivationTime(0);
  restSeconds = 0;
}

void PhysicsBody::Wake() {
  if (!body) return;
  Thaw();
  body->activate(true);
  restSeconds = 0;
}

} // namespace engine::detail
