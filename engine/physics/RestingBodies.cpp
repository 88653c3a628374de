// Large resting piles: bodies that stay still for long inside a big island rest as fixed, and
// whatever reaches them gives them their mass back before Bullet steps.

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {
using detail::PhysicsBody;

namespace {

// Room for the growth of a speed within one step and for the contact offset around the bounds.
constexpr float kReachSlack = 0.05f;

struct ThawTouched final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (auto* b = static_cast<PhysicsBody*>(obj->getUserPointer()); b && b->frozen) b->Thaw();
    return true;
  }
};

bool Still(const btRigidBody& body, const PhysicsSettings& s) {
  const float lin = s.sleepLinearThreshold, ang = s.sleepAngularThreshold;
  return body.getLinearVelocity().length2() < lin * lin &&
         body.getAngularVelocity().length2() < ang * ang;
}

// A body that may push what it touches within the next step: an awake kinematic body (Bullet
// wakes everything such a body touches), or a dynamic one above the sleep thresholds.
bool Moving(const PhysicsBody& b, const PhysicsSettings& s) {
  if (!b.body || !b.inWorld || b.frozen || !b.body->isActive()) return false;
  if (b.type != PhysicsBody::Type::Dynamic)
    return b.type == PhysicsBody::Type::Kinematic || b.moved;
  return !Still(*b.body, s);
}

} // namespace

void PhysicsWorld::Impl::ThawReached(const PhysicsSettings& s) {
  if (frozenCount == 0) return;
  ThawTouched thaw;
  for (auto& owned : bodies) {
    const PhysicsBody& b = *owned;
    if (!Moving(b, s)) continue;
    const btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    if (!proxy) continue;
    // The bounds swept by this step's motion, turning included.
    const btVector3 half = (proxy->m_aabbMax - proxy->m_aabbMin) * 0.5f;
    const float reach = (b.body->getLinearVelocity().length() +
                         b.body->getAngularVelocity().length() * half.length()) *
                            s.fixedStep +
                        kReachSlack;
    const btVector3 r(reach, reach, reach);
    broadphase.aabbTest(proxy->m_aabbMin - r, proxy->m_aabbMax + r, thaw);
  }
}

void PhysicsWorld::Impl::ThawQueued() {
  for (PhysicsBody* b : toThaw) b->Thaw();
  toThaw.clear();
}

PhysicsBody* PhysicsWorld::Impl::BySerial(uint32_t serial) const {
  for (const auto& b : bodies)
    if (b->serial == serial) return b.get();
  return nullptr;
}

void PhysicsWorld::Impl::FreezeResting(const PhysicsSettings& s, PhysicsWorld::Stats& stats) {
  frozenCount = 0;
  if (s.freezeAfterSeconds <= 0) return;
  // Island tags are the union-find roots of this step's islands, sleeping ones included.
  islandSizes.assign(size_t(world->getNumCollisionObjects()), 0);
  auto islandOf = [this](const PhysicsBody& b) {
    const int tag = b.body->getIslandTag();
    return tag >= 0 && size_t(tag) < islandSizes.size() ? tag : -1;
  };
  auto candidate = [](const PhysicsBody& b) {
    return b.body && b.inWorld && b.type == PhysicsBody::Type::Dynamic && !b.trigger;
  };
  for (auto& owned : bodies)
    if (candidate(*owned) && !owned->frozen)
      if (int tag = islandOf(*owned); tag >= 0) ++islandSizes[size_t(tag)];
  for (auto& owned : bodies) {
    PhysicsBody& b = *owned;
    if (!candidate(b)) continue;
    if (!b.frozen) {
      const bool still = b.body->getActivationState() == ISLAND_SLEEPING || Still(*b.body, s);
      b.restSeconds = still ? b.restSeconds + s.fixedStep : 0;
      const int tag = islandOf(b);
      if (b.restSeconds < s.freezeAfterSeconds || tag < 0 ||
          islandSizes[size_t(tag)] < s.freezeIslandSize)
        continue;
      b.Freeze();
    }
    ++frozenCount;
  }
  stats.frozenBodies = frozenCount;
}

} // namespace engine
