#pragma once
// Internal: the Bullet objects behind a PhysicsWorld and the contact bookkeeping.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/CachedSeparationAlgorithm.h"
#include "engine/physics/internal/PhysicsBody.h"

namespace engine {
class Scene;
}

namespace engine::detail {

/// Decides which pairs reach the narrowphase: the layer matrix, and the rule that two
/// bodies without a dynamic one between them only meet when one is a trigger.
class PairFilter final : public btOverlapFilterCallback {
public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  static bool Allowed(const PhysicsBody& a, const PhysicsBody& b);
};

/// A contact or trigger entry found after a step, waiting to be delivered.
struct BeginEvent {
  Ref<Collider> a, b;
  bool trigger = false;
  Vec3 velocityA, velocityB;
  int contactCount = 0;
  Vec3 points[Collision::kMaxContacts];
  Vec3 normalsTowardsA[Collision::kMaxContacts];
  float separations[Collision::kMaxContacts];
};

} // namespace engine::detail

namespace engine {

struct PhysicsWorld::Impl {
  /// Room in the collision algorithm pool for the algorithms registered here.
  static btDefaultCollisionConstructionInfo ConfigInfo() {
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize = sizeof(detail::CachedSeparationAlgorithm);
    return info;
  }

  Scene* scene = nullptr;
  btDefaultCollisionConfiguration config{ConfigInfo()};
  btCollisionDispatcher dispatcher{&config};
  btGjkEpaPenetrationDepthSolver penetrationSolver; // the kind the configuration gives Bullet's own
  detail::CachedSeparationAlgorithm::CreateFunc cachedSeparation;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  detail::PairFilter filter;

  std::vector<std::unique_ptr<detail::PhysicsBody>> bodies;
  uint32_t nextSerial = 1;
  uint32_t stamp = 0;
  bool contactsDirty = true; // something changed that may start or end a contact
  bool collecting = false;   // read manifolds after each substep of the current step
  float contactOffset = 0.01f;
  std::vector<detail::BeginEvent> events;
  std::vector<Ref<Component>> receivers;
  int frozenCount = 0;                      // as of the last step (thaws since may make it high)
  std::vector<detail::PhysicsBody*> toThaw; // found inside Bullet's step, thawed after it
  std::vector<size_t> pileParent, pileSize; // scratch: union-find over body indices

  detail::PhysicsBody* Create(Collider& c);
  void Destroy(detail::PhysicsBody& b);
  void RebuildShape(detail::PhysicsBody& b, float margin);
  bool RescaleShape(detail::PhysicsBody& b, Vec3 lossy);
  void InstallShape(detail::PhysicsBody& b, detail::BuiltShape shape);
  void SettleScaledShapes(const PhysicsSettings& s);
  void Apply(detail::PhysicsBody& b, const PhysicsSettings& s);
  void AddToWorld(detail::PhysicsBody& b);
  void RemoveFromWorld(detail::PhysicsBody& b);
  void WakePartners(detail::PhysicsBody& b);
  void SyncBody(detail::PhysicsBody& b, const PhysicsSettings& s);
  void WriteBack(PhysicsWorld::Stats& stats);
  void CollectBegins(float contactOffset);
  void ThawReached(const PhysicsSettings& s);
  void FreezeResting(const PhysicsSettings& s, PhysicsWorld::Stats& stats);
  void ThawQueued();
  void MeasurePiles();
  size_t PileRoot(size_t i);
  detail::PhysicsBody* BySerial(uint32_t serial) const;
  void Separated(detail::PhysicsBody& lo, uint32_t hiSerial);
  void Deliver(PhysicsWorld::Stats& stats);
};

} // namespace engine
