#pragma once
// Surface properties of a collider.

namespace engine {

/// Friction and bounciness of a collider's surface. Two touching surfaces combine by the
/// geometric mean (equal to the average when both are alike).
struct PhysicMaterial {
  float dynamicFriction = 0.6f; ///< Coulomb friction coefficient, >= 0
  float bounciness = 0.0f;      ///< restitution, 0 (no bounce) .. 1
};

} // namespace engine
