#pragma once
// Several convex parts forming one shape (a concave outline decomposed offline), in the object's
// local space. Contacts and queries report the collider as a whole.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class CompoundCollider final : public Collider {
public:
  using Part = std::vector<Vec3>;
  CompoundCollider() : Collider(Kind::Compound) {}
  /// The convex parts, each given by the points whose hull it is.
  const std::vector<Part>& parts() const { return parts_; }
  void SetParts(std::vector<Part> parts);
  /// Appends one convex part.
  void AddPart(Part points);

protected:
  Bounds LocalBounds() const override;
  Bounds WorldBounds(const Mat4& toWorld) const override;

private:
  std::vector<Part> parts_;
};

} // namespace engine
