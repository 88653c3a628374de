#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace engine {
namespace {
// Follows the worlds' lifetimes (each restores the one before it), so no reset step.
PhysicsWorld* g_current = nullptr;
} // namespace

PhysicsWorld* PhysicsWorld::Current() {
  return g_current;
}

PhysicsWorld::PhysicsWorld(Scene& scene, PhysicsSettings settings)
    : settings_(settings), impl_(std::make_unique<Impl>()) {
  impl_->scene = &scene;
  if (settings_.cacheSeparatingAxes) {
    impl_->cachedSeparation.pdSolver = &impl_->penetrationSolver;
    const int pairs[][2] = {{CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE},
                            {CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                            {BOX_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}};
    for (const auto& p : pairs)
      impl_->dispatcher.registerCollisionCreateFunc(p[0], p[1], &impl_->cachedSeparation);
  }
  impl_->world = std::make_unique<btDiscreteDynamicsWorld>(&impl_->dispatcher, &impl_->broadphase,
                                                           &impl_->solver, &impl_->config);
  btDiscreteDynamicsWorld& w = *impl_->world;
  w.setGravity(detail::ToBt(settings_.gravity));
  btContactSolverInfo& info = w.getSolverInfo();
  info.m_numIterations = std::max(1, settings_.solverIterations);
  if (settings_.frictionDirectionCaching)
    info.m_solverMode |=
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
  // Sleeping and static bodies keep their bounds; the world refreshes moved ones itself.
  w.setForceUpdateAllAabbs(false);
  w.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  // Contacts are read after every substep: a held piece shoved into the stack may push a piece
  // clear within one frame, and that contact still has to be reported. The callback only reads.
  w.setInternalTickCallback(
      [](btDynamicsWorld* dw, btScalar) {
        auto* m = static_cast<Impl*>(dw->getWorldUserInfo());
        if (m->collecting) m->CollectBegins(m->contactOffset);
      },
      impl_.get());
  impl_->contactOffset = settings_.contactOffset;
  // Contacts that begin in one step are few; room for them now keeps the step from allocating.
  impl_->events.reserve(16);

  previous_ = g_current;
  g_current = this;
  // Colliders that became live before the world existed.
  for (auto& o : scene.objects())
    if (o->activeInHierarchy())
      for (Collider* c : o->GetComponents<Collider>())
        if (c->isActiveAndEnabled() && !c->world_) Register(*c);
}

PhysicsWorld::~PhysicsWorld() {
  Detach();
  for (auto& b : impl_->bodies) {
    if (b->collider) b->collider->world_ = nullptr, b->collider->body_ = nullptr;
    if (b->rigidbody) b->rigidbody->world_ = nullptr, b->rigidbody->body_ = nullptr;
    impl_->RemoveFromWorld(*b);
  }
  impl_->bodies.clear();
  if (g_current == this) g_current = previous_;
}

void PhysicsWorld::Attach(FrameLoop& loop) {
  Detach();
  loop_ = &loop;
  hookId_ = loop.AddHook(FramePhase::Simulation, [this] { Step(); });
}

void PhysicsWorld::Detach() {
  if (loop_) loop_->RemoveHook(hookId_);
  loop_ = nullptr;
  hookId_ = 0;
}

void PhysicsWorld::SetGravity(Vec3 g) {
  settings_.gravity = g;
  impl_->world->setGravity(detail::ToBt(g));
  for (auto& b : impl_->bodies) impl_->Apply(*b, settings_);
}

void PhysicsWorld::RefilterPairs() {
  // Re-adding makes the broadphase find every pair afresh through the filter.
  for (auto& b : impl_->bodies)
    if (b->inWorld) {
      impl_->RemoveFromWorld(*b);
      impl_->AddToWorld(*b);
    }
  impl_->contactsDirty = true;
}

void PhysicsWorld::SyncTransforms() {
  for (auto& b : impl_->bodies) impl_->SyncBody(*b, settings_);
}

void PhysicsWorld::Step() {
  const auto started = std::chrono::steady_clock::now();
  Impl& m = *impl_;
  SyncTransforms();
  m.SettleScaledShapes(settings_);
  // Before Bullet sees them: a frozen body in the way of a moving one takes part in this step.
  m.ThawReached(settings_);
  bool anyActive = false;
  for (auto& b : m.bodies) {
    if (!b->body) continue;
    b->wasActive = b->body->isActive() && b->inWorld;
    b->preStepVelocity = b->wasActive && b->type == detail::PhysicsBody::Type::Dynamic
                             ? detail::FromBt(b->body->getLinearVelocity())
                             : Vec3{};
    anyActive |= b->wasActive;
  }
  // Half a substep of slack makes the substep count exact despite float rounding: Bullet keeps
  // the remainder below one substep and never runs more than `substeps`.
  int n = std::max(1, settings_.substeps);
  float sub = settings_.fixedStep / float(n);
  // Manifolds only change where a body is awake; a fully resting world has nothing new.
  m.collecting = anyActive || m.contactsDirty;
  m.contactsDirty = false;
  const long skippedBefore = m.cachedSeparation.skipped;
  m.world->stepSimulation(sub * (float(n) + 0.5f), n, sub);
  m.collecting = false;
  m.ThawQueued();

  stats_ = Stats{};
  stats_.bodies = int(m.bodies.size());
  stats_.separatedPairsSkipped = int(m.cachedSeparation.skipped - skippedBefore);
  m.FreezeResting(settings_, stats_);
  m.WriteBack(stats_);
  m.Deliver(stats_);
  stats_.stepMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void PhysicsWorld::Register(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  detail::PhysicsBody* b = impl_->Create(c);
  Rigidbody* rb = c.GetComponent<Rigidbody>();
  if (rb && rb->body_ && rb->body_->collider != &c) {
    // Kept registered (so it can be unregistered) but never simulated.
    b->ignored = true;
    if (!loggedSecondCollider_)
      Log::Warning("Physics: a second collider on a body is ignored (" + c.gameObject().name() +
                   ")");
    loggedSecondCollider_ = true;
    return;
  }
  impl_->RebuildShape(*b, settings_.collisionMargin);
  impl_->Apply(*b, settings_);
  // Motion given to the Rigidbody before its body existed.
  if (b->rigidbody && b->body && !b->rigidbody->isKinematic()) {
    b->body->setLinearVelocity(detail::ToBt(b->rigidbody->velocity_));
    b->body->setAngularVelocity(detail::ToBt(b->rigidbody->angularVelocity_));
  }
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.world_ != this) return;
  c.world_ = nullptr;
  if (c.body_) impl_->Destroy(*c.body_); // also detaches its Rigidbody
  c.body_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.body_) impl_->Apply(*c.body_, settings_);
}

void PhysicsWorld::GeometryChanged(Collider& c) {
  if (!c.body_) return;
  impl_->RebuildShape(*c.body_, settings_.collisionMargin);
  impl_->Apply(*c.body_, settings_);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb) {
  detail::PhysicsBody* b = rb.body_;
  if (!b) {
    // A body added to an object whose collider is already in the world as a static one.
    Collider* c = rb.GetComponent<Collider>();
    if (!c || !c->body_ || c->body_->rigidbody || c->body_->ignored) return;
    b = c->body_;
    b->rigidbody = &rb;
    rb.body_ = b;
    rb.world_ = this;
  }
  impl_->Apply(*b, settings_);
}

void PhysicsWorld::RigidbodyRemoved(Rigidbody& rb) {
  detail::PhysicsBody* b = rb.body_;
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  if (!b) return;
  b->rigidbody = nullptr;
  impl_->Apply(*b, settings_);
}

} // namespace engine
