#pragma once
// TrailEffect: a fading ribbon behind a moving object. It records the
// object's world position once per frame while enabled; disabling stops it
// and hides the ribbon, and enabling starts a fresh one (no line back to
// where the object was when it was last switched off).

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LiveComponent.h"

namespace engine {

class TrailEffect : public LiveComponent<TrailEffect> {
public:
  /// Seconds each recorded point stays.
  float time = 0.35f;
  /// Ribbon width at the head and at the tail, world units.
  float startWidth = 0.5f;
  float endWidth = 0.0f;
  Color startColor{1, 1, 1, 0.55f};
  Color endColor{1, 1, 1, 0.0f};
  /// A new point is recorded only once the object has moved this far.
  float minVertexDistance = 0.05f;

  struct Point {
    Vec3 position;
    double time;
  };
  /// Points oldest first (the head, the object's current position, is added when drawing).
  const std::vector<Point>& points() const { return points_; }
  /// Drops every recorded point.
  void Clear() { points_.clear(); }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  std::vector<Point> points_;
};

} // namespace engine
