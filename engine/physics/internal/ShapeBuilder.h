#pragma once
// Internal: Bullet shapes from collider geometry.

#include "engine/physics/internal/PhysicsBody.h"

namespace engine::detail {

/// Builds the shape of `c` under lossy scale `scale` (tiny axes clamped), shrunk by `margin` so
/// the outline Bullet collides with matches the authored one. Returns false (and leaves `out`
/// empty) when the collider has no usable geometry yet.
bool BuildShape(const Collider& c, Vec3 scale, float margin, BuiltShape& out);

/// `exact` (made by BuildShape) at `ratio` times its size: hull points, child offsets and margins
/// scaled, no hull computed, so the outline is the built one scaled about the body's origin.
/// False (and `out` empty) when `exact` holds anything but convex hulls.
bool ScaleBuiltShape(const BuiltShape& exact, float ratio, BuiltShape& out);

/// The scale the shape is built for: absolute values, each at least the smallest usable scale.
Vec3 UsableScale(Vec3 lossy);

} // namespace engine::detail
