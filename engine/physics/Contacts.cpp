// Contact-begin and trigger-enter: which pairs may meet, finding the pairs that started touching
// in the last step (by diffing Bullet's persistent manifolds), and calling the components.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace engine {
using detail::FromBt;
using detail::PhysicsBody;

namespace detail {

bool PairFilter::Allowed(const PhysicsBody& a, const PhysicsBody& b) {
  if (!(Physics::GetLayerCollisionMask(a.layer) & Layers::Bit(b.layer))) return false;
  if (a.type == PhysicsBody::Type::Dynamic || b.type == PhysicsBody::Type::Dynamic) return true;
  // Without a dynamic body only a trigger makes two bodies meet: kinematic against kinematic or
  // static reports nothing, since neither pushes the other; two static colliders never meet.
  if (a.type == PhysicsBody::Type::Static && b.type == PhysicsBody::Type::Static) return false;
  return a.trigger || b.trigger;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  auto* a = static_cast<const PhysicsBody*>(o0->getUserPointer());
  auto* b = static_cast<const PhysicsBody*>(o1->getUserPointer());
  if (!a || !b) return true; // query objects decide for themselves
  return Allowed(*a, *b);
}

} // namespace detail

namespace {

Vec3 VelocityOf(const PhysicsBody& b) {
  if (b.type == PhysicsBody::Type::Dynamic) return b.preStepVelocity;
  // Kinematic bodies get the velocity of this step's move from Bullet.
  return b.body && (b.type == PhysicsBody::Type::Kinematic || b.moved)
             ? FromBt(b.body->getLinearVelocity())
             : Vec3{};
}

// Records that `lo` touches `hi` at `stamp`; true when it did not at the previous collection.
bool MarkTouching(PhysicsBody& lo, uint32_t hi, uint32_t stamp) {
  for (auto& t : lo.touching)
    if (t.partner == hi) {
      t.stamp = stamp;
      return false;
    }
  lo.touching.push_back({hi, stamp});
  return true;
}

} // namespace

void PhysicsWorld::Impl::Separated(PhysicsBody& lo, uint32_t hiSerial) {
  if (lo.frozen) {
    toThaw.push_back(&lo);
  } else if (PhysicsBody* hi = BySerial(hiSerial); hi && hi->frozen) {
    toThaw.push_back(hi);
  }
}

void PhysicsWorld::Impl::CollectBegins(float contactOffset) {
  ++stamp;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
    if (!a || !b) continue;
    bool trigger = a->trigger || b->trigger;
    // Triggers need a real overlap; solid contacts count within the contact offset.
    float touch = trigger ? 0.0f : contactOffset;
    bool touching = false;
    for (int j = 0; j < count && !touching; ++j)
      touching = m->getContactPoint(j).getDistance() <= touch;
    if (!touching) continue;
    PhysicsBody& lo = a->serial < b->serial ? *a : *b;
    PhysicsBody& hi = a->serial < b->serial ? *b : *a;
    if (!MarkTouching(lo, hi.serial, stamp)) continue;
    // Something reached a body resting as fixed: it takes part from the next step on.
    if (a->frozen) toThaw.push_back(a);
    if (b->frozen) toThaw.push_back(b);

    detail::BeginEvent& ev = events.emplace_back();
    ev.a = a->collider;
    ev.b = b->collider;
    ev.trigger = trigger;
    ev.velocityA = VelocityOf(*a);
    ev.velocityB = VelocityOf(*b);
    ev.contactCount = 0;
    for (int j = 0; j < count && ev.contactCount < Collision::kMaxContacts; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      int k = ev.contactCount++;
      ev.points[k] = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      ev.normalsTowardsA[k] = FromBt(p.m_normalWorldOnB); // Bullet's normal points from B to A
      ev.separations[k] = p.getDistance();
    }
  }
  // Pairs not seen in this collection have separated; a frozen body that lost a contact may have
  // lost its support.
  for (auto& body : bodies) {
    auto& list = body->touching;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this, &body](const PhysicsBody::Touch& t) {
                                if (t.stamp == stamp) return false;
                                if (frozenCount > 0) Separated(*body, t.partner);
                                return true;
                              }),
               list.end());
  }
}

namespace {

void FillCollision(Collision& c, Collider& self, Collider& other, const detail::BeginEvent& ev,
                   bool selfIsA) {
  c.gameObject = &other.gameObject();
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.transform = &other.transform();
  c.relativeVelocity = selfIsA ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
  c.contactCount = ev.contactCount;
  for (int k = 0; k < ev.contactCount; ++k) {
    ContactPoint& p = c.contacts[k];
    p.point = ev.points[k];
    p.normal = selfIsA ? ev.normalsTowardsA[k] : -ev.normalsTowardsA[k];
    p.separation = ev.separations[k];
    p.thisCollider = &self;
    p.otherCollider = &other;
  }
}

} // namespace

void PhysicsWorld::Impl::Deliver(PhysicsWorld::Stats& stats) {
  // Callbacks may add, remove or disable anything, including bodies of later events: every
  // target is re-checked through its handle just before it is called.
  auto sendTo = [this](GameObject& go, auto&& call) {
    receivers.clear();
    for (auto& comp : go.components()) receivers.emplace_back(comp.get());
    for (size_t i = 0; i < receivers.size(); ++i)
      if (Component* comp = receivers[i].get(); comp && comp->isActiveAndEnabled()) call(*comp);
  };
  for (size_t i = 0; i < events.size(); ++i) {
    detail::BeginEvent ev = events[i];
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    if (ev.trigger) {
      ++stats.triggersEntered;
      sendTo(a->gameObject(), [&](Component& comp) {
        if (Collider* other = ev.b.get()) comp.OnTriggerEnter(*other);
      });
      sendTo(b->gameObject(), [&](Component& comp) {
        if (Collider* other = ev.a.get()) comp.OnTriggerEnter(*other);
      });
      continue;
    }
    ++stats.contactsBegun;
    Collision forA, forB;
    FillCollision(forA, *a, *b, ev, true);
    FillCollision(forB, *b, *a, ev, false);
    sendTo(a->gameObject(), [&](Component& comp) {
      if (ev.b.get()) comp.OnCollisionEnter(forA);
    });
    if (ev.a.get() && ev.b.get())
      sendTo(b->gameObject(), [&](Component& comp) {
        if (ev.a.get()) comp.OnCollisionEnter(forB);
      });
  }
  events.clear();
}

} // namespace engine
