#pragma once
// The convex hull of a point set in the object's local space (a convex mesh collider).

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ConvexHullCollider final : public Collider {
public:
  ConvexHullCollider() : Collider(Kind::ConvexHull) {}
  /// Points whose convex hull is the shape; at least 4 non-coplanar points make a solid.
  const std::vector<Vec3>& points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);

protected:
  Bounds LocalBounds() const override;
  Bounds WorldBounds(const Mat4& toWorld) const override;

private:
  std::vector<Vec3> points_;
};

} // namespace engine
