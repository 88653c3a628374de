/*
 * Stores the parts' points and computes bounds directly from them; changing the parts ends in
 * GeometryChanged.
 */
#include "engine/physics/CompoundCollider.h"

#include <utility>

namespace engine {

void CompoundCollider::SetParts(std::vector<Part> parts) {
  parts_ = std::move(parts);
  GeometryChanged();
}

void CompoundCollider::AddPart(Part points) {
  parts_.push_back(std::move(points));
  GeometryChanged();
}

Bounds CompoundCollider::LocalBounds() const {
  return WorldBounds(Mat4::Identity());
}

Bounds CompoundCollider::WorldBounds(const Mat4& toWorld) const {
  bool first = true;
  // Stays the result only when there are no points: a zero-size box at the transformed local
  // origin. The first point replaces it, so the origin does not widen the bounds.
  Bounds b{toWorld.MultiplyPoint({}), {}};
  for (const Part& part : parts_)
    for (const Vec3& p : part) {
      Vec3 w = toWorld.MultiplyPoint(p);
      if (first)
        b = {w, {}}, first = false;
      else
        b.Encapsulate(w);
    }
  return b;
}

} // namespace engine
