#include "engine/render/TrailEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/render/LiveList.h"

namespace engine {

namespace {
detail::LiveList<TrailEffect>& Registry() {
  static detail::LiveList<TrailEffect> r;
  return r;
}
const bool kRegistered = ProcessState::Register(
    "render.TrailEffect.live", [] { Registry() = detail::LiveList<TrailEffect>{}; });
} // namespace

const std::vector<TrailEffect*>& TrailEffect::Live() {
  return Registry().items();
}

void TrailEffect::OnEnable() {
  // A fresh ribbon: points from before the switch-off would draw a streak
  // across wherever the object went meanwhile (a piece re-spawned on top).
  points_.clear();
  points_.push_back({transform().position(), Time::time()});
  Registry().Add(this);
}

void TrailEffect::OnDisable() {
  Registry().Remove(this);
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
