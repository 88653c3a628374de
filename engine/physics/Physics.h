#pragma once
// Physics: static queries and settings on the current PhysicsWorld, in the style the game code
// is written in (Physics::RaycastNonAlloc, Physics::OverlapBoxNonAlloc, ...).
//
//   RaycastHit hits[100];
//   int n = Physics::RaycastNonAlloc(ray, hits, 100, 1000.f, Layers::GetMask({"InputHit"}));
//   for (int i = 0; i < n; ++i) Use(hits[i].point); // nearest first
//
// Without a current world, queries report nothing.

#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
  static constexpr float kInfinity = 1e30f;

  /// Casts `ray` up to `maxDistance` against colliders on `layerMask`; writes at most `capacity`
  /// hits, one per collider, sorted by distance (nearest first: when more colliders are hit than
  /// fit, the nearest ones are kept). Returns the number written. Allocates nothing.
  static int RaycastNonAlloc(const Ray& ray, RaycastHit* hits, int capacity,
                             float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// The nearest hit of `ray` within `maxDistance` on `layerMask`, if any.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = Layers::kAll,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Colliders on `layerMask` whose shapes overlap the box (exact narrowphase, touching without
  /// penetration does not count), at most `capacity` of them, in no particular order. Triggers
  /// are included by default (QueryTriggerInteraction::UseGlobal with queriesHitTriggers() true).
  static int OverlapBoxNonAlloc(Vec3 center, Vec3 halfExtents, Quat orientation, Collider** results,
                                int capacity, uint32_t layerMask = Layers::kAll,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// True when any collider on `layerMask` overlaps the box (see OverlapBoxNonAlloc).
  static bool CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                       uint32_t layerMask = Layers::kAll,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool v);

  /// Makes layers `a` and `b` pass through each other (no contacts, no triggers) or collide
  /// again. By default every layer collides with every layer. Applies to all worlds.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Bit mask of the layers that `layer` collides with.
  static uint32_t GetLayerCollisionMask(int layer);
  /// Every layer collides with every layer again.
  static void ResetLayerCollisions();

  static Vec3 gravity();
  static void SetGravity(Vec3 g);
  /// Applies transform changes to the current world now (queries do this themselves).
  static void SyncTransforms();
};

} // namespace engine
