#pragma once
// What a contact-begin callback receives. Everything in it is valid for the duration of the
// callback only; keep a Ref<> to the objects if they are needed later.

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Collider;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the receiving object.
struct ContactPoint {
  Vec3 point;           ///< world position, midway between the two surfaces
  Vec3 normal;          ///< world normal pointing from the other collider towards this one
  float separation = 0; ///< signed distance, negative when penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// A contact that began in the last physics step, seen from one of its two objects.
struct Collision {
  static constexpr int kMaxContacts = 4;

  GameObject* gameObject = nullptr; ///< the other object
  Collider* collider = nullptr;     ///< the other collider
  Rigidbody* rigidbody = nullptr;   ///< the other collider's body, or nullptr when it is static
  Transform* transform = nullptr;   ///< the other object's transform
  /// Velocity of the other body relative to this one just before the step (other - this).
  Vec3 relativeVelocity;
  int contactCount = 0;
  ContactPoint contacts[kMaxContacts];

  /// Contact `i`, 0 <= i < contactCount.
  const ContactPoint& GetContact(int i) const { return contacts[i]; }
};

} // namespace engine
