#pragma once
// An axis-aligned box in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
  BoxCollider() : Collider(Kind::Box) {}
  /// Centre of the box in the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c);
  /// Full edge lengths in local space (before the object's scale).
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s);

protected:
  Bounds LocalBounds() const override { return {center_, size_ * 0.5f}; }

private:
  Vec3 center_{};
  Vec3 size_{1, 1, 1};
};

} // namespace engine
