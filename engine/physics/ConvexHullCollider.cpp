#include "engine/physics/ConvexHullCollider.h"

#include <utility>

namespace engine {

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  GeometryChanged();
}

Bounds ConvexHullCollider::LocalBounds() const {
  if (points_.empty()) return {};
  Bounds b{points_[0], {}};
  for (const Vec3& p : points_) b.Encapsulate(p);
  return b;
}

Bounds ConvexHullCollider::WorldBounds(const Mat4& toWorld) const {
  // The hull's points give tighter world bounds than its local box when rotated.
  if (points_.empty()) return {toWorld.MultiplyPoint({}), {}};
  Bounds b{toWorld.MultiplyPoint(points_[0]), {}};
  for (const Vec3& p : points_) b.Encapsulate(toWorld.MultiplyPoint(p));
  return b;
}

} // namespace engine
