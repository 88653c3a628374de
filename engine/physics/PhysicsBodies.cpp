// The world's side of bodies: creating them from colliders, applying Rigidbody settings, and
// keeping them in step with the scene's transforms.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace engine {
using detail::FromBt;
using detail::PhysicsBody;
using detail::ToBt;

namespace {

btTransform PoseOf(const Transform& t) {
  return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Drag as authored (v *= 1 / (1 + drag * dt) per step) turned into Bullet's damping
// (v *= (1 - d)^dt), so a body slows by the same factor per step at our substep.
float Damping(float drag, float substep) {
  if (drag <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * substep, -1.0f / substep), 0.0f, 1.0f);
}

// Partners a body's contact list holds before it has to grow.
constexpr size_t kTouchingReserve = 8;

bool ScaleChanged(Vec3 a, Vec3 b) {
  auto differs = [](float x, float y) {
    return std::fabs(x - y) > 1e-4f * std::max(std::fabs(x), std::fabs(y));
  };
  return differs(a.x, b.x) || differs(a.y, b.y) || differs(a.z, b.z);
}

} // namespace

PhysicsBody* PhysicsWorld::Impl::Create(Collider& c) {
  auto owned = std::make_unique<PhysicsBody>();
  PhysicsBody* b = owned.get();
  b->collider = &c;
  b->serial = nextSerial++;
  b->index = bodies.size();
  b->layer = c.gameObject().layer();
  // Room made here, where a body is made anyway, so that steps in which contacts come and go do
  // not allocate: a body touches a few neighbours, and each touch thaws at most two bodies.
  b->touching.reserve(kTouchingReserve);
  bodies.push_back(std::move(owned));
  if (toThaw.capacity() < 2 * bodies.size()) toThaw.reserve(4 * bodies.size());
  c.body_ = b;
  Rigidbody* rb = c.GetComponent<Rigidbody>();
  if (rb && !rb->body_) {
    b->rigidbody = rb;
    rb->body_ = b;
    rb->world_ = c.world_;
  }
  contactsDirty = true;
  return b;
}

void PhysicsWorld::Impl::Destroy(PhysicsBody& b) {
  RemoveFromWorld(b);
  if (b.rigidbody) {
    // The Rigidbody keeps its last motion for a later re-registration.
    if (b.body) {
      b.rigidbody->velocity_ = FromBt(b.body->getLinearVelocity());
      b.rigidbody->angularVelocity_ = FromBt(b.body->getAngularVelocity());
    }
    b.rigidbody->body_ = nullptr;
    b.rigidbody->world_ = nullptr;
  }
  if (b.collider) b.collider->body_ = nullptr;
  size_t i = b.index;
  std::swap(bodies[i], bodies.back());
  bodies[i]->index = i;
  bodies.pop_back(); // deletes b
  contactsDirty = true;
}

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& b) {
  if (b.inWorld || !b.body) return;
  // Every pair decision is the PairFilter's; group and mask only have to let queries through.
  world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
  contactsDirty = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& b) {
  if (!b.inWorld) return;
  b.Thaw(); // added again, it has to be added as a moving body
  // A sleeping body resting on this one would otherwise float once it is gone.
  WakePartners(b);
  world->removeRigidBody(b.body.get());
  b.inWorld = false;
  contactsDirty = true;
}

void PhysicsWorld::Impl::WakePartners(PhysicsBody& b) {
  btBroadphaseProxy* proxy = b.body ? b.body->getBroadphaseHandle() : nullptr;
  if (!proxy) return;
  btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphaseProxy* other = pairs[i].m_pProxy0 == proxy   ? pairs[i].m_pProxy1
                               : pairs[i].m_pProxy1 == proxy ? pairs[i].m_pProxy0
                                                             : nullptr;
    if (!other) continue;
    auto* obj = static_cast<btCollisionObject*>(other->m_clientObject);
    if (auto* partner = static_cast<PhysicsBody*>(obj->getUserPointer());
        partner && partner->type == PhysicsBody::Type::Dynamic)
      partner->Wake();
    else if (!obj->isStaticOrKinematicObject())
      obj->activate(true);
  }
}

void PhysicsWorld::Impl::RebuildShape(PhysicsBody& b, float margin) {
  if (b.ignored) return;
  Transform& t = b.collider->transform();
  b.scale = t.lossyScale();
  b.geometryVersion = b.collider->geometryVersion();
  detail::BuiltShape shape;
  bool ok = detail::BuildShape(*b.collider, b.scale, margin, shape);
  if (!ok) {
    if (b.body) {
      RemoveFromWorld(b);
      b.body.reset();
    }
    b.shape = std::move(shape);
    b.exactShape = {};
    b.scaledCopy = false;
    return;
  }
  if (!b.body) {
    b.motion.target = PoseOf(t);
    btRigidBody::btRigidBodyConstructionInfo info(0, &b.motion, shape.root.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.seenVersion = t.hierarchyVersion();
    b.shape = std::move(shape);
    contactsDirty = true;
  } else {
    InstallShape(b, std::move(shape));
  }
  b.exactShape = {};
  b.scaledCopy = false;
}

void PhysicsWorld::Impl::InstallShape(PhysicsBody& b, detail::BuiltShape shape) {
  // Pairs cache algorithms built for the old shape; drop them before it goes.
  if (b.inWorld)
    world->getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
  b.body->setCollisionShape(shape.root.get());
  if (b.inWorld) world->updateSingleAabb(b.body.get());
  // Waking a static body would keep every sleeping body on it in the narrowphase.
  if (b.type == PhysicsBody::Type::Dynamic) b.Wake();
  b.shape = std::move(shape);
  contactsDirty = true;
}

bool PhysicsWorld::Impl::RescaleShape(PhysicsBody& b, Vec3 lossy) {
  if (b.ignored || !b.body) return false;
  const Vec3 exactScale = b.scaledCopy ? b.exactScale : b.scale;
  if (b.scaledCopy && !ScaleChanged(lossy, exactScale)) {
    // Back at the scale the exact shape was built for (the end of a grow-in): used as built.
    detail::BuiltShape exact = std::move(b.exactShape);
    b.scaledCopy = false;
    InstallShape(b, std::move(exact));
    b.scale = exactScale;
    return true;
  }
  // Only a uniform change of size, mirroring kept, is a plain scaling of the built outline.
  const Vec3 to = detail::UsableScale(lossy), from = detail::UsableScale(exactScale);
  const float ratio[3] = {to.x / from.x, to.y / from.y, to.z / from.z};
  const bool mirrored = std::signbit(lossy.x) != std::signbit(exactScale.x) ||
                        std::signbit(lossy.y) != std::signbit(exactScale.y) ||
                        std::signbit(lossy.z) != std::signbit(exactScale.z);
  if (mirrored || std::fabs(ratio[1] - ratio[0]) > 1e-4f * ratio[0] ||
      std::fabs(ratio[2] - ratio[0]) > 1e-4f * ratio[0])
    return false;
  detail::BuiltShape copy;
  if (!detail::ScaleBuiltShape(b.scaledCopy ? b.exactShape : b.shape, ratio[0], copy)) return false;
  if (!b.scaledCopy) {
    b.exactShape = std::move(b.shape);
    b.exactScale = b.scale;
    b.scaledCopy = true;
  }
  InstallShape(b, std::move(copy));
  b.scale = lossy;
  b.scaleHeldSteps = 0;
  return true;
}

void PhysicsWorld::Impl::SettleScaledShapes(const PhysicsSettings& s) {
  for (auto& owned : bodies) {
    PhysicsBody& b = *owned;
    if (!b.scaledCopy || b.scaleHeldSteps++ == 0) continue;
    RebuildShape(b, s.collisionMargin);
    Apply(b, s);
  }
}

void PhysicsWorld::Impl::Apply(PhysicsBody& b, const PhysicsSettings& s) {
  if (b.ignored || !b.body) return;
  b.Thaw();
  b.restSeconds = 0;
  btRigidBody& body = *b.body;
  Rigidbody* rb = b.rigidbody;
  PhysicsBody::Type type = !rb                 ? PhysicsBody::Type::Static
                           : rb->isKinematic() ? PhysicsBody::Type::Kinematic
                                               : PhysicsBody::Type::Dynamic;
  bool trigger = b.collider->isTrigger();
  // Bullet sorts bodies into static and moving ones when they are added, and only moving ones
  // ever fall asleep: a static collider that starts moving must be added again as one, or it
  // stays awake for good and keeps everything resting on it awake too.
  bool readd = !b.inWorld || type != b.type || trigger != b.trigger || b.moved != b.addedMoved;
  PhysicsBody::Type oldType = b.type;
  if (readd) RemoveFromWorld(b);
  b.type = type;
  b.trigger = trigger;

  const PhysicMaterial& mat = b.collider->material();
  // Bullet multiplies the two surfaces' values; square roots make that a geometric mean.
  body.setFriction(std::sqrt(std::max(0.0f, mat.dynamicFriction)));
  body.setRestitution(std::sqrt(std::clamp(mat.bounciness, 0.0f, 1.0f)));
  body.setSleepingThresholds(s.sleepLinearThreshold, s.sleepAngularThreshold);

  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  float sub = s.fixedStep / float(std::max(1, s.substeps));
  if (type == PhysicsBody::Type::Dynamic) {
    btVector3 inertia(0, 0, 0);
    float mass = std::max(rb->mass(), 1e-4f);
    b.shape.root->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    b.mass = mass;
    b.inertia = inertia;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    auto locked = [&](RigidbodyConstraints f) { return HasFlag(rb->constraints(), f) ? 0.f : 1.f; };
    body.setLinearFactor({locked(RigidbodyConstraints::FreezePositionX),
                          locked(RigidbodyConstraints::FreezePositionY),
                          locked(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({locked(RigidbodyConstraints::FreezeRotationX),
                           locked(RigidbodyConstraints::FreezeRotationY),
                           locked(RigidbodyConstraints::FreezeRotationZ)});
    body.setDamping(Damping(rb->drag(), sub), Damping(rb->angularDrag(), sub));
    body.setGravity(rb->useGravity() ? ToBt(s.gravity) : btVector3(0, 0, 0));
    body.setCcdMotionThreshold(s.ccdMotionFraction * b.shape.thinnest);
    body.setCcdSweptSphereRadius(s.ccdSweptRadiusFraction * b.shape.thinnest);
    if (oldType != PhysicsBody::Type::Dynamic || readd) {
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    if (oldType == PhysicsBody::Type::Kinematic) {
      // Released from the game's hand: starts at rest, as the game set it while holding it.
      body.setLinearVelocity({0, 0, 0});
      body.setAngularVelocity({0, 0, 0});
    }
  } else {
    body.setMassProps(0, btVector3(0, 0, 0)); // sets CF_STATIC_OBJECT, cleared below if needed
    bool kinematic = type == PhysicsBody::Type::Kinematic || b.moved;
    body.setCollisionFlags(flags | (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                              : btCollisionObject::CF_STATIC_OBJECT));
    body.setGravity({0, 0, 0});
    body.setCcdMotionThreshold(0);
    body.setLinearVelocity({0, 0, 0});
    body.setAngularVelocity({0, 0, 0});
    b.motion.target = body.getWorldTransform();
    // Kinematic bodies left to sleep stop following their motion state. A moved static collider
    // may sleep: every move it makes wakes it again (SyncBody).
    if (type == PhysicsBody::Type::Kinematic)
      body.forceActivationState(DISABLE_DEACTIVATION);
    else
      body.forceActivationState(b.moved ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
  if (readd) {
    b.addedMoved = b.moved;
    AddToWorld(b);
  }
}

void PhysicsWorld::Impl::SyncBody(PhysicsBody& b, const PhysicsSettings& s) {
  if (b.ignored) return;
  Transform& t = b.collider->transform();
  int layer = b.collider->gameObject().layer();
  if (layer != b.layer) {
    b.layer = layer;
    if (b.inWorld) {
      RemoveFromWorld(b); // re-adding filters its pairs again
      AddToWorld(b);
    }
  }
  if (b.collider->geometryVersion() != b.geometryVersion) {
    RebuildShape(b, s.collisionMargin);
    Apply(b, s);
  }
  uint64_t version = t.hierarchyVersion();
  if (version == b.seenVersion || !b.body) return;
  b.seenVersion = version;
  if (ScaleChanged(t.lossyScale(), b.scale)) {
    if (!RescaleShape(b, t.lossyScale())) RebuildShape(b, s.collisionMargin);
    Apply(b, s);
  }
  btTransform pose = PoseOf(t);
  btRigidBody& body = *b.body;
  if (b.type == PhysicsBody::Type::Static && !b.moved) {
    b.moved = true; // from now on it moves as a kinematic object (pushes, wakes, has velocity)
    Apply(b, s);
  }
  // Kinematic bodies take the pose through their motion state at the step (which gives them the
  // velocity of the move); setting it now as well lets queries see it at once.
  b.motion.target = pose;
  body.setWorldTransform(pose);
  if (b.type == PhysicsBody::Type::Dynamic) body.setInterpolationWorldTransform(pose);
  if (b.type == PhysicsBody::Type::Dynamic)
    b.Wake();
  else if (b.type != PhysicsBody::Type::Kinematic)
    body.activate(true);
  if (b.inWorld) world->updateSingleAabb(&body);
  contactsDirty = true;
}

void PhysicsWorld::Impl::WriteBack(PhysicsWorld::Stats& stats) {
  for (auto& owned : bodies) {
    PhysicsBody& b = *owned;
    if (!b.body || !b.inWorld) continue;
    bool active = b.body->isActive();
    if (b.type != PhysicsBody::Type::Dynamic) {
      stats.awakeBodies += b.type == PhysicsBody::Type::Kinematic;
      continue;
    }
    stats.awakeBodies += active;
    if (!active && !b.wasActive) continue;
    const btTransform& pose = b.body->getWorldTransform();
    Transform& t = b.collider->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b.seenVersion = t.hierarchyVersion();
  }
}

} // namespace engine
