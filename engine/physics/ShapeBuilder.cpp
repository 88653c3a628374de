#include "engine/physics/internal/ShapeBuilder.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/ConvexHullCollider.h"

namespace engine::detail {
namespace {

// Below this a scaled axis is held: a grow-in from zero then starts from a speck, not from a
// flat shape that GJK cannot handle.
constexpr float kMinScale = 1e-3f;
constexpr float kMinHalfExtent = 1e-4f;

float Thinnest(const btCollisionShape& s) {
  btVector3 lo, hi;
  s.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 d = hi - lo;
  return std::min({d.x(), d.y(), d.z()});
}

// Convex hull of the scaled points with every face moved inwards by the margin, which Bullet
// adds back around the hull. Thin parts get a smaller margin (at most a third of their inner
// radius) rather than collapsing.
std::unique_ptr<btConvexHullShape> BuildHull(const std::vector<Vec3>& pts, Vec3 scale,
                                             float margin) {
  if (pts.size() < 3) return nullptr;
  std::vector<float> coords;
  coords.reserve(pts.size() * 3);
  for (const Vec3& p : pts) {
    coords.push_back(p.x * scale.x);
    coords.push_back(p.y * scale.y);
    coords.push_back(p.z * scale.z);
  }
  btConvexHullComputer hull;
  btScalar shrunk = hull.compute(coords.data(), 3 * sizeof(float), int(pts.size()), margin, 0.33f);
  if (hull.vertices.size() < 3) return nullptr;
  auto shape = std::make_unique<btConvexHullShape>();
  for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
  shape->recalcLocalAabb();
  // A flat point set is not shrunk; it keeps a hair of margin so it still has a volume.
  shape->setMargin(shrunk > 0 ? shrunk : std::min(margin, 1e-3f));
  return shape;
}

bool BuildBox(const BoxCollider& box, Vec3 scale, float margin, BuiltShape& out) {
  Vec3 half = Scale(box.size(), scale) * 0.5f;
  half = {std::max(std::fabs(half.x), kMinHalfExtent), std::max(std::fabs(half.y), kMinHalfExtent),
          std::max(std::fabs(half.z), kMinHalfExtent)};
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // The box keeps its margin inside its extents; small boxes need a smaller one.
  shape->setMargin(std::min(margin, 0.25f * std::min({half.x, half.y, half.z})));
  Vec3 c = Scale(box.center(), scale);
  if (c == Vec3{}) {
    out.root = std::move(shape);
  } else {
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c)), shape.get());
    out.children.push_back(std::move(shape));
    out.root = std::move(compound);
  }
  return true;
}

bool BuildCompound(const CompoundCollider& cc, Vec3 scale, float margin, BuiltShape& out) {
  const auto& parts = cc.parts();
  auto compound = std::make_unique<btCompoundShape>(parts.size() > 8, int(parts.size()));
  for (const auto& part : parts) {
    auto hull = BuildHull(part, scale, margin);
    if (!hull) continue;
    compound->addChildShape(btTransform::getIdentity(), hull.get());
    out.children.push_back(std::move(hull));
  }
  if (out.children.empty()) return false;
  out.root = std::move(compound);
  return true;
}

std::unique_ptr<btConvexHullShape> ScaledHull(const btCollisionShape& shape, float ratio) {
  if (shape.getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE) return nullptr;
  const auto& hull = static_cast<const btConvexHullShape&>(shape);
  if (hull.getLocalScaling() != btVector3(1, 1, 1)) return nullptr;
  auto scaled = std::make_unique<btConvexHullShape>();
  const btVector3* points = hull.getUnscaledPoints();
  for (int i = 0; i < hull.getNumPoints(); ++i) scaled->addPoint(points[i] * ratio, false);
  // In BuildHull's order, so the cached bounds are made the same way.
  scaled->recalcLocalAabb();
  scaled->setMargin(hull.getMargin() * ratio);
  return scaled;
}

} // namespace

bool ScaleBuiltShape(const BuiltShape& exact, float ratio, BuiltShape& out) {
  out = BuiltShape{};
  if (!exact.root || !(ratio > 0)) return false;
  if (auto hull = ScaledHull(*exact.root, ratio)) {
    out.root = std::move(hull);
  } else if (exact.root->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& from = static_cast<const btCompoundShape&>(*exact.root);
    auto compound = std::make_unique<btCompoundShape>(from.getDynamicAabbTree() != nullptr,
                                                      from.getNumChildShapes());
    for (int i = 0; i < from.getNumChildShapes(); ++i) {
      auto child = ScaledHull(*from.getChildShape(i), ratio);
      if (!child) {
        out = BuiltShape{};
        return false;
      }
      btTransform offset = from.getChildTransform(i);
      offset.setOrigin(offset.getOrigin() * ratio);
      compound->addChildShape(offset, child.get());
      out.children.push_back(std::move(child));
    }
    out.root = std::move(compound);
  } else {
    return false;
  }
  out.thinnest = exact.thinnest * ratio;
  return true;
}

Vec3 UsableScale(Vec3 s) {
  return {std::max(std::fabs(s.x), kMinScale), std::max(std::fabs(s.y), kMinScale),
          std::max(std::fabs(s.z), kMinScale)};
}

bool BuildShape(const Collider& c, Vec3 lossy, float margin, BuiltShape& out) {
  out = BuiltShape{};
  // Mirroring is kept for hull points (the hull of mirrored points is the mirrored hull).
  Vec3 s = UsableScale(lossy);
  Vec3 signedScale{std::copysign(s.x, lossy.x), std::copysign(s.y, lossy.y),
                   std::copysign(s.z, lossy.z)};
  bool ok = false;
  switch (c.kind()) {
  case Collider::Kind::Box:
    ok = BuildBox(static_cast<const BoxCollider&>(c), signedScale, margin, out);
    break;
  case Collider::Kind::ConvexHull:
    if (auto hull =
            BuildHull(static_cast<const ConvexHullCollider&>(c).points(), signedScale, margin)) {
      out.root = std::move(hull);
      ok = true;
    }
    break;
  case Collider::Kind::Compound:
    ok = BuildCompound(static_cast<const CompoundCollider&>(c), signedScale, margin, out);
    break;
  }
  if (!ok) {
    out = BuiltShape{};
    return false;
  }
  out.thinnest = Thinnest(*out.root);
  return true;
}

} // namespace engine::detail
