// Large resting piles: bodies that stay still for long inside a big pile rest as fixed, and
// whatever reaches them gives them their mass back.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {
using detail::PhysicsBody;

namespace {

// Room for the growth of a speed within one step and for the contact offset around the bounds.
constexpr float kReachSlack = 0.05f;
// A dynamic body reaches out to frozen ones before the step only above this many times the sleep
// thresholds: below it, the jitter of a big pile would keep thawing its neighbours, and a slow
// body that meets or leaves a frozen one thaws it through the contact instead, one step later.
constexpr float kReachSpeedFactor = 3.0f;

// Thaws the frozen bodies the mover could touch: pairs the layers allow, never for a trigger.
struct ThawTouched final : btBroadphaseAabbCallback {
  const PhysicsBody* mover = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* b = static_cast<PhysicsBody*>(obj->getUserPointer());
    if (b && b->frozen && detail::PairFilter::Allowed(*mover, *b)) b->Thaw();
    return true;
  }
};

bool Below(const btRigidBody& body, const PhysicsSettings& s, float factor) {
  const float lin = factor * s.sleepLinearThreshold, ang = factor * s.sleepAngularThreshold;
  return body.getLinearVelocity().length2() < lin * lin &&
         body.getAngularVelocity().length2() < ang * ang;
}

// A body that may push what it touches within the next step: an awake kinematic body (Bullet
// wakes everything such a body touches), or a dynamic one clearly moving.
bool Reaching(const PhysicsBody& b, const PhysicsSettings& s) {
  if (!b.body || !b.inWorld || b.frozen || b.trigger || !b.body->isActive()) return false;
  if (b.type != PhysicsBody::Type::Dynamic)
    return b.type == PhysicsBody::Type::Kinematic || b.moved;
  return !Below(*b.body, s, kReachSpeedFactor);
}

bool InPile(const PhysicsBody& b) {
  return b.body && b.inWorld && b.type == PhysicsBody::Type::Dynamic && !b.trigger;
}

} // namespace

void PhysicsWorld::Impl::ThawReached(const PhysicsSettings& s) {
  if (frozenCount == 0) return;
  ThawTouched thaw;
  for (auto& owned : bodies) {
    const PhysicsBody& b = *owned;
    if (!Reaching(b, s)) continue;
    thaw.mover = &b;
    const btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    if (!proxy) continue;
    // Kinematic bodies are already where the game put them (their velocity is that of the last
    // move, a teleport included); a dynamic body sweeps its bounds this step, turning included.
    float reach = kReachSlack;
    if (b.type == PhysicsBody::Type::Dynamic) {
      const btVector3 half = (proxy->m_aabbMax - proxy->m_aabbMin) * 0.5f;
      reach += (b.body->getLinearVelocity().length() +
                b.body->getAngularVelocity().length() * half.length()) *
               s.fixedStep;
    }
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

size_t PhysicsWorld::Impl::PileRoot(size_t i) {
  while (pileParent[i] != i) i = pileParent[i] = pileParent[pileParent[i]];
  return i;
}

void PhysicsWorld::Impl::MeasurePiles() {
  // Piles are what Bullet's islands would be if frozen bodies still joined them: dynamic bodies
  // linked by overlapping bounds.
  pileParent.resize(bodies.size());
  std::iota(pileParent.begin(), pileParent.end(), size_t(0));
  btOverlappingPairCache* cache = world->getPairCache();
  const int n = cache->getNumOverlappingPairs();
  const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
  for (int i = 0; i < n; ++i) {
    auto* a = static_cast<const PhysicsBody*>(
        static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->getUserPointer());
    auto* b = static_cast<const PhysicsBody*>(
        static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->getUserPointer());
    if (a && b && InPile(*a) && InPile(*b)) pileParent[PileRoot(a->index)] = PileRoot(b->index);
  }
  pileSize.assign(bodies.size(), 0);
  for (auto& b : bodies)
    if (InPile(*b)) ++pileSize[PileRoot(b->index)];
}

void PhysicsWorld::Impl::FreezeResting(const PhysicsSettings& s, PhysicsWorld::Stats& stats) {
  frozenCount = 0;
  if (s.freezeAfterSeconds <= 0) return;
  int candidates = 0;
  for (auto& b : bodies) candidates += InPile(*b);
  if (candidates < s.freezePileSize) {
    // Too few bodies for a large pile: nothing to freeze, and nothing may stay frozen.
    for (auto& b : bodies) b->Thaw();
    return;
  }
  MeasurePiles();
  for (auto& owned : bodies) {
    PhysicsBody& b = *owned;
    if (!InPile(b)) continue;
    if (!b.frozen) {
      // A body Bullet has put to sleep has been still long enough: left as it is, a landing on
      // its island would wake the whole island, where frozen it wakes what the landing reaches.
      const bool asleep = b.body->getActivationState() == ISLAND_SLEEPING;
      b.restSeconds = asleep                    ? std::max(b.restSeconds, s.freezeAfterSeconds)
                      : Below(*b.body, s, 1.0f) ? b.restSeconds + s.fixedStep
                                                : 0;
      if (b.restSeconds < s.freezeAfterSeconds ||
          pileSize[PileRoot(b.index)] < size_t(s.freezePileSize))
        continue;
      b.Freeze();
    }
    ++frozenCount;
  }
  stats.frozenBodies = frozenCount;
}

} // namespace engine
