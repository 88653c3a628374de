#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Rubber band past an edge: the content follows the finger by less the further it is past,
// approaching one view size however far the finger goes.
float RubberDelta(float over, float viewSize) {
  // The result nears viewSize but never reaches it: 100 past the edge of a 500 view gives (1 - 1 /
  // 1.11) * 500, about 49.5. The size check avoids dividing by zero.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1 : 1);
}
} // namespace

void ScrollRect::Awake() {
  GetRectTransform(gameObject());
  if (RectTransform* c = content.get()) {
    // The content hangs from the viewport's top (and left) edge.
    if (!horizontal)
      c->SetAnchors({0, 1}, {1, 1});
    else
      c->SetAnchors({0, 1}, {0, 1});
    c->SetPivot({0, 1});
    ApplyOffset(offset_);
  }
}

Vec2 ScrollRect::ViewportSize() const {
  return GetRectTransform(gameObject()).rect().size();
}

Vec2 ScrollRect::ContentSize() const {
  RectTransform* c = content.get();
  return c ? c->rect().size() : Vec2{};
}

Vec2 ScrollRect::ScrollableExtent() const {
  Vec2 c = ContentSize(), v = ViewportSize();
  // The largest in-range offset: content 1200 high in a 500 view gives 700. Content that fits, or
  // an axis switched off, gives 0.
  return {horizontal ? std::max(0.0f, c.x - v.x) : 0, vertical ? std::max(0.0f, c.y - v.y) : 0};
}

void ScrollRect::ApplyOffset(Vec2 o) {
  offset_ = o;
  // The signs differ because y points up: scrolling down raises the content, scrolling right moves
  // it left.
  if (RectTransform* c = content.get()) c->SetAnchoredPosition({-o.x, o.y});
  changed_.OnNext(o);
  OnScrolled();
}

void ScrollRect::SetScrollOffset(Vec2 o) {
  Vec2 ext = ScrollableExtent();
  StopMovement();
  ApplyOffset({Clamp(o.x, 0, ext.x), Clamp(o.y, 0, ext.y)});
}

float ScrollRect::verticalNormalizedPosition() const {
  float ext = ScrollableExtent().y;
  // 0 is the top and 1 the bottom; overscroll is cut to those ends, and content that fits reports
  // 0.
  return ext > 0 ? Clamp01(offset_.y / ext) : 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  SetScrollOffset({offset_.x, Clamp01(t) * ScrollableExtent().y});
}

// Expects the unresisted offset, not an earlier result, or the resistance would compound. With a
// maximum of 700 and a 500 view, a raw 800 becomes about 749.5 in elastic mode.
Vec2 ScrollRect::RubberBand(Vec2 raw) const {
  Vec2 ext = ScrollableExtent(), view = ViewportSize();
  auto axis = [&](float v, float max, float size) {
    if (movementType == ScrollMovement::Unrestricted) return v;
    if (movementType == ScrollMovement::Clamped) return Clamp(v, 0, max);
    if (v < 0) return RubberDelta(v, size);
    if (v > max) return max + RubberDelta(v - max, size);
    return v;
  };
  return {horizontal ? axis(raw.x, ext.x, view.x) : 0, vertical ? axis(raw.y, ext.y, view.y) : 0};
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
  StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  dragging_ = true;
  velocity_ = {};
  dragStartOffset_ = offset_;
  // From the press point: the content stays under the finger, threshold distance included.
  dragStartLocal_ = GetRectTransform(gameObject()).ScreenPointToLocalPoint(e.pressPosition);
  prevOffset_ = offset_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  // Measured in the viewport's space, not the content's, which moves with the drag and would feed
  // back into the result.
  Vec2 local = GetRectTransform(gameObject()).ScreenPointToLocalPoint(e.position);
  Vec2 d = local - dragStartLocal_;
  // Moving the finger up (local y grows) scrolls further down the list.
  Vec2 raw{dragStartOffset_.x - d.x, dragStartOffset_.y + d.y};
  ApplyOffset(RubberBand(raw));
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  // velocity_ is left as LateUpdate last smoothed it and becomes the throw.
  dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
  // A turn away from the user brings the top of the list back; the range holds the wheel (it has
  // no finger to spring back from).
  if (dragging_) return;
  SetScrollOffset({offset_.x + e.scrollDelta.x * scrollSensitivity,
                   offset_.y - e.scrollDelta.y * scrollSensitivity});
}

void ScrollRect::LateUpdate() {
  float dt = Time::deltaTime();
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  if (dragging_) {
    // Smoothed so that one jittery frame does not decide the throw.
    Vec2 v = (offset_ - prevOffset_) / dt;
    // At 60 frames a second each frame contributes a sixth of the new speed. A finger held still
    // feeds in zeros, so pausing before release weakens the throw.
    velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
    prevOffset_ = offset_;
    return;
  }
  Vec2 ext = ScrollableExtent();
  Vec2 o = offset_;
  auto axis = [&](float& pos, float& vel, float max, bool on) {
    if (!on) return;
    float target = Clamp(pos, 0, max);
    // A throw that crosses the edge ends here on the next frame: its speed is dropped and the
    // spring takes over.
    if (movementType == ScrollMovement::Elastic && pos != target) {
      // Spring back: close the gap exponentially (about 95% within 3 x elasticity).
      float k = 1 - std::exp(-dt / std::max(elasticity, 0.01f));
      pos += (target - pos) * k;
      // The exponential approach never quite arrives, so the last half unit is snapped.
      if (std::fabs(pos - target) < 0.5f) pos = target;
      vel = 0;
      return;
    }
    if (inertia && vel != 0) {
      // decelerationRate is the share of speed left after one second, whatever the frame rate:
      // 0.25 leaves half after half a second.
      vel *= std::pow(decelerationRate, dt);
      if (std::fabs(vel) < 1) vel = 0;
      pos += vel * dt;
    } else {
      vel = 0;
    }
    if (movementType == ScrollMovement::Clamped) {
      float c = Clamp(pos, 0, max);
      if (c != pos) vel = 0;
      pos = c;
    }
  };
  axis(o.x, velocity_.x, ext.x, horizontal);
  axis(o.y, velocity_.y, ext.y, vertical);
  prevOffset_ = o;
  // Skipped at rest, so observers and OnScrolled are not called every frame.
  if (o != offset_) ApplyOffset(o);
}

} // namespace engine
