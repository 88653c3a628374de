// Ray casts and box overlaps against the world's colliders.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {
using detail::FromBt;
using detail::PhysicsBody;
using detail::ToBt;

namespace {

// Far enough for any scene, near enough for Bullet's float ray bounds.
constexpr float kMaxRayLength = 1e5f;

// Returns false for objects whose user pointer is null, and both collectors count on that: they
// dereference the same pointer later without a check. A mask of 0 matches no layer.
bool Accepts(const btCollisionObject* obj, uint32_t mask, bool triggers) {
  auto* b = static_cast<const PhysicsBody*>(obj->getUserPointer());
  return b && (Layers::Bit(b->layer) & mask) && (triggers || !b->trigger);
}

// The global switch is read once per query, when the collector is filled in, so it stays fixed for
// that cast or overlap.
bool WantTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}

// Keeps the nearest hit per collider in the caller's buffer, sorted by distance.
struct RayCollector final : btCollisionWorld::RayResultCallback {
  RaycastHit* hits;
  int capacity;
  int count = 0;
  float length;
  uint32_t mask;
  bool triggers;
  btVector3 from, to;

  // Replaces Bullet's default group and mask test, so layer and trigger rules alone decide which
  // objects are cast against.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }

  // Insertion sort into the caller's buffer. With capacity 2, hits at 3 and 7 and a new collider
  // at 5, the 7 is dropped, 5 takes slot 1 and the ray is cut to 5 / length. Until the buffer is
  // full the fraction stays as it was, because a farther collider may still be reported after a
  // nearer one.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    auto* body = static_cast<const PhysicsBody*>(r.m_collisionObject->getUserPointer());
    // `from` and `to` lie `length` apart, so the fraction scales straight to world units.
    float distance = r.m_hitFraction * length;
    // A compound reports each part it crosses; only the nearest counts.
    int slot = count;
    for (int i = 0; i < count; ++i)
      if (hits[i].collider == body->collider) {
        // On a tie the hit already stored stays.
        if (hits[i].distance <= distance) return m_closestHitFraction;
        slot = i;
        break;
      }
    if (slot == count) {
      if (count == capacity) {
        if (hits[count - 1].distance <= distance) return m_closestHitFraction;
        slot = count - 1; // drop the farthest
      } else {
        ++count;
      }
    }
    // Entries shift towards `slot`, overwriting what it held: the collider's own older hit or the
    // dropped farthest one. That is why a collider never appears twice.
    for (; slot > 0 && hits[slot - 1].distance > distance; --slot) hits[slot] = hits[slot - 1];
    btVector3 normal =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit& h = hits[slot];
    h.collider = body->collider;
    h.gameObject = &body->collider->gameObject();
    h.rigidbody = body->rigidbody;
    h.transform = &body->collider->transform();
    h.point = FromBt(from.lerp(to, r.m_hitFraction));
    h.normal = FromBt(normal.normalized());
    h.distance = distance;
    m_collisionObject = r.m_collisionObject;
    // With the buffer full nothing beyond its farthest hit can get in.
    if (count == capacity) m_closestHitFraction = hits[count - 1].distance / length;
    return m_closestHitFraction;
  }
};

// Passes a compound part's hit on with the part's index, as Bullet's own compound ray test does.
struct PartResult final : btCollisionWorld::RayResultCallback {
  btCollisionWorld::RayResultCallback& user;
  int part;
  PartResult(btCollisionWorld::RayResultCallback& u, int i) : user(u), part(i) {
    // Starting from the caller's fraction keeps a part from reporting hits beyond what the caller
    // still accepts.
    m_closestHitFraction = user.m_closestHitFraction;
    m_flags = user.m_flags;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return user.needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = part;
    // `info` lives on this stack frame, so the pointer holds only during the call below; a
    // callback that wants the part index must copy it.
    if (!r.m_localShapeInfo) r.m_localShapeInfo = &info;
    const btScalar result = user.addSingleResult(r, normalInWorld);
    // Taken from the caller rather than from the hit itself, since the caller may want farther
    // hits as well.
    m_closestHitFraction = user.m_closestHitFraction;
    return result;
  }
};

// btCollisionWorld::rayTest, the same objects in the same order, with one shortcut: a compound
// without Bullet's tree over its parts (8 parts or fewer) has only the parts whose bounds the ray
// crosses cast against, as Bullet's tree does for larger ones. A ray down a stack crosses the
// bounds of a piece or two in each of the pieces it passes.
struct RayCaster final : btBroadphaseRayCallback {
  btVector3 from, to;
  btTransform fromPose, toPose;
  btCollisionWorld::RayResultCallback& cb;
  btScalar pad; // room around a part's bounds for the rounding of a long ray's crossing test

  // Fills the fields Bullet's broadphase reads while walking its tree, so they must be set before
  // rayTest. A ray from (0, 10, 0) to the origin gives direction (0, -1, 0), a sign of 1 on y only
  // and a lambda limit of 10. The pad grows with length: 0.051 for 1000 units, 0.15 for 100000.
  RayCaster(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& c)
      : from(f), to(t), fromPose(btQuaternion::getIdentity(), f),
        toPose(btQuaternion::getIdentity(), t), cb(c), pad(0.05f + 1e-6f * (t - f).length()) {
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      // The large value stands in for infinity on an axis the ray does not move along, avoiding a
      // division by zero.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than fraction 0, so further objects are not cast against.
    if (cb.m_closestHitFraction == btScalar(0)) return false;
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!cb.needsCollision(obj->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = obj->getCollisionShape();
    const btTransform& pose = obj->getWorldTransform();
    // Single shapes and compounds with a tree take Bullet's own path; the loop below is only for
    // compounds without one.
    if (!shape->isCompound() || static_cast<const btCompoundShape*>(shape)->getDynamicAabbTree()) {
      btCollisionWorld::rayTestSingle(fromPose, toPose, obj, shape, pose, cb);
      return true;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0, n = compound->getNumChildShapes(); i < n; ++i) {
      const btCollisionShape* part = compound->getChildShape(i);
      const btTransform partPose = pose * compound->getChildTransform(i);
      btVector3 lo, hi, normal;
      part->getAabb(partPose, lo, hi);
      const btVector3 room(pad, pad, pad);
      // Both the limit and the output of btRayAabb, so it has to start at 1, the whole ray, for
      // each part.
      btScalar lambda = 1;
      if (!btRayAabb(from, to, lo - room, hi + room, lambda, normal)) continue;
      // The wrapper pairs the part's shape and pose with the whole object, so the collector still
      // finds the body through the object's user pointer.
      btCollisionObjectWrapper wrap(nullptr, part, obj, partPose, -1, i);
      PartResult partResult(cb, i);
      btCollisionWorld::rayTestSingleInternal(fromPose, toPose, &wrap, partResult);
    }
    return true;
  }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  Collider** results;
  int capacity;
  int count = 0;
  uint32_t mask;
  bool triggers;

  // Once the buffer is full, remaining objects are turned away before any contact is computed.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return count < capacity &&
           Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points that are still slightly apart; a positive distance is a gap, not
    // an overlap.
    if (cp.getDistance() > 0 || count == capacity) return 0;
    // Bullet may pass the probe on either side, so the other object is found by comparison.
    const btCollisionObject* other =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = static_cast<const PhysicsBody*>(other->getUserPointer())->collider;
    // One collider can yield several contact points, hence the search before adding.
    if (std::find(results, results + count, c) == results + count) results[count++] = c;
    return 0;
  }
};

} // namespace

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int capacity, float maxDistance,
                                  uint32_t layerMask, QueryTriggerInteraction q) {
  // Written as a negation so that NaN is rejected along with zero and negative distances.
  if (!hits || capacity <= 0 || !(maxDistance > 0)) return 0;
  if (settings_.autoSyncTransforms) SyncTransforms();
  RayCollector cb;
  cb.hits = hits;
  cb.capacity = capacity;
  cb.length = std::min(maxDistance, kMaxRayLength);
  cb.mask = layerMask;
  cb.triggers = WantTriggers(q);
  Vec3 dir = ray.direction.Normalized();
  // A zero direction gives no ray, and normalising it in RayCaster would divide by zero.
  if (dir == Vec3{}) return 0;
  cb.from = ToBt(ray.origin);
  cb.to = ToBt(ray.origin + dir * cb.length);
  RayCaster caster(cb.from, cb.to, cb);
  impl_->broadphase.rayTest(cb.from, cb.to, caster);
  return cb.count;
}

int PhysicsWorld::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Quat orientation,
                                     Collider** results, int capacity, uint32_t layerMask,
                                     QueryTriggerInteraction q) {
  if (!results || capacity <= 0) return 0;
  if (settings_.autoSyncTransforms) SyncTransforms();
  // Negative extents count as their size, and the floor keeps the probe from being flat.
  Vec3 h{std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
         std::max(std::fabs(halfExtents.z), 1e-4f)};
  btBoxShape box(ToBt(h));
  // The margin lies inside a Bullet box, so it must stay well below the thinnest half extent: with
  // half extents (1, 0.1, 1) it is at most 0.025.
  box.setMargin(std::min(settings_.collisionMargin, 0.25f * std::min({h.x, h.y, h.z})));
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(btTransform(ToBt(orientation.Normalized()), ToBt(center)));
  OverlapCollector cb;
  cb.probe = &probe;
  cb.results = results;
  cb.capacity = capacity;
  cb.mask = layerMask;
  cb.triggers = WantTriggers(q);
  // The probe is never added to the world; it and its shape need only outlive this call. Results
  // come in the order contacts are found, not by distance.
  impl_->world->contactTest(&probe, cb);
  return cb.count;
}

} // namespace engine
