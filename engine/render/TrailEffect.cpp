#include "engine/render/TrailEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

void TrailEffect::OnEnable() {
  // A fresh ribbon: points from before the switch-off would draw a streak
  // across wherever the object went meanwhile (a piece re-spawned on top).
  points_.clear();
  // Room for a ribbon of a point every frame at 60 Hz, so a fall adds none while it lasts.
  points_.reserve(static_cast<size_t>(time * 60.0f) + 8);
  points_.push_back({transform().position(), Time::time()});
  LiveComponent::OnEnable();
}

void TrailEffect::OnDisable() {
  LiveComponent::OnDisable();
  points_.clear();
}

void TrailEffect::LateUpdate() {
  double now = Time::time();
  size_t drop = 0;
  while (drop < points_.size() && now - points_[drop].time > time) ++drop;
  points_.erase(points_.begin(), points_.begin() + static_cast<long>(drop));
  Vec3 p = transform().position();
  if (points_.empty() || (p - points_.back().position).Magnitude() >= minVertexDistance)
    points_.push_back({p, now});
}

} // namespace engine
