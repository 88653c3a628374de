/*
 * Forwards the static physics calls to the current PhysicsWorld and holds two process-wide
 * settings itself: the layer collision matrix and the flag for queries hitting triggers. Without a
 * world, queries return zero hits and SetGravity has no effect, while layer changes are still
 * kept.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/ProcessState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Row `i` holds the layers that layer `i` collides with; kept symmetric.
std::array<uint32_t, Layers::kCount>& Matrix() {
  // Built on first use, with every layer colliding with every layer, itself included.
  static std::array<uint32_t, Layers::kCount> m = [] {
    std::array<uint32_t, Layers::kCount> a;
    a.fill(Layers::kAll);
    return a;
  }();
  return m;
}

bool gQueriesHitTriggers = true;

const bool kRegistered = ProcessState::Register("physics.Physics", [] {
  gQueriesHitTriggers = true;
  Physics::ResetLayerCollisions();
});

} // namespace

bool Physics::queriesHitTriggers() {
  return gQueriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool v) {
  gQueriesHitTriggers = v;
}

int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int capacity, float maxDistance,
                             uint32_t layerMask, QueryTriggerInteraction q) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->RaycastNonAlloc(ray, hits, capacity, maxDistance, layerMask, q) : 0;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction q) {
  return RaycastNonAlloc(ray, &hit, 1, maxDistance, layerMask, q) == 1;
}

int Physics::OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Quat orientation, Collider** results,
                                int capacity, uint32_t layerMask, QueryTriggerInteraction q) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->OverlapBoxNonAlloc(center, halfExtents, orientation, results, capacity, layerMask,
                                   q)
           : 0;
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, uint32_t layerMask,
                       QueryTriggerInteraction q) {
  Collider* one = nullptr;
  // One slot is enough, as only the count matters; the collider found is dropped.
  return OverlapBoxNonAlloc(center, halfExtents, orientation, &one, 1, layerMask, q) > 0;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
  auto& m = Matrix();
  uint32_t before = m[a];
  // Both rows change to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 in row 2 and bit
  // 2 in row 5.
  if (ignore) {
    m[a] &= ~Layers::Bit(b);
    m[b] &= ~Layers::Bit(a);
  } else {
    m[a] |= Layers::Bit(b);
    m[b] |= Layers::Bit(a);
  }
  // By that symmetry row a alone shows whether anything changed, so a repeated call skips the
  // refiltering.
  if (m[a] != before)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefilterPairs();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // An out-of-range layer reads as not ignored here, yet GetLayerCollisionMask gives it an empty
  // mask.
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  return !(Matrix()[a] & Layers::Bit(b));
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
  return layer >= 0 && layer < Layers::kCount ? Matrix()[layer] : 0;
}

void Physics::ResetLayerCollisions() {
  Matrix().fill(Layers::kAll);
  // Runs even if the matrix was already full, unlike in IgnoreLayerCollision.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RefilterPairs();
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // With no world this is the default gravity, whatever SetGravity was given earlier.
  return w ? w->settings().gravity : PhysicsSettings{}.gravity;
}

void Physics::SetGravity(Vec3 g) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

} // namespace engine
