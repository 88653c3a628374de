#pragma once
// Results of ray casts.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal, ///< follow Physics::queriesHitTriggers() (true unless changed)
  Ignore,    ///< never report triggers
  Collide,   ///< always report triggers
};

/// One collider hit by a ray.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr; ///< the collider's body, or nullptr when it is static
  Transform* transform = nullptr;
  Vec3 point;         ///< world position of the hit
  Vec3 normal;        ///< world surface normal at the hit
  float distance = 0; ///< from the ray's origin to `point`
};

} // namespace engine
