#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Every canvas alive; it follows their lifetimes, so it needs no reset step.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
} // namespace

Canvas::Canvas() {
  Registry().push_back(this);
  Transform::NoteStructureChange();
}

Canvas::~Canvas() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Vec2 Canvas::ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
  Vec2 s = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending in log space keeps the scale symmetric: a screen twice as wide and half as tall
  // as the reference comes out at 1 with a 0.5 match.
  float lw = std::log2(s.x / referenceResolution.x);
  float lh = std::log2(s.y / referenceResolution.y);
  return std::exp2(LerpF(lw, lh, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
  return ScreenSize() / scaleFactor();
}

namespace {
float topInsetPx = 0;
float safeTopPx = 0, safeBottomPx = 0;
const bool kRegistered = ProcessState::Register("ui.Canvas.insets", [] {
  topInsetPx = 0;
  safeTopPx = safeBottomPx = 0;
});
float NonNegative(float px) {
  return px > 0 ? px : 0; // NaN too
}
} // namespace

void Canvas::SetTopInsetPx(float px) {
  topInsetPx = NonNegative(px);
}

float Canvas::TopInsetPx() {
  return topInsetPx;
}

void Canvas::SetSafeAreaPx(float topPx, float bottomPx) {
  safeTopPx = NonNegative(topPx);
  safeBottomPx = NonNegative(bottomPx);
}

float Canvas::SafeTopPx() {
  return safeTopPx;
}

float Canvas::SafeBottomPx() {
  return safeBottomPx;
}

Rect Canvas::contentRect() const {
  const Vec2 s = size();
  const float k = scaleFactor();
  // The screen's own edges (a notch, a status bar, a home bar) bind every canvas; the banner's
  // strip only those that follow it. What is left is never negative.
  const float top = (safeTopPx + (followsTopInset ? topInsetPx : 0.f)) / k;
  const float bottom = std::min(safeBottomPx / k, s.y);
  const float height = std::max(0.f, s.y - bottom - top);
  return {-s.x * 0.5f, -s.y * 0.5f + bottom, s.x, height};
}

void Canvas::UpdateCanvasTransform() {
  Vec2 s = ScreenSize();
  float k = scaleFactor();
  Transform& t = transform();
  t.SetLayoutTracked(true);
  Vec3 pos{s.x * 0.5f, s.y * 0.5f, 0};
  if (t.localPosition() != pos) t.SetLocalPosition(pos);
  if (t.localScale() != Vec3{k, k, 1}) t.SetLocalScale({k, k, 1});
  if (t.localRotation() != Quat{}) t.SetLocalRotation({});
}

Vec3 Canvas::ScreenToWorld(Vec2 p) {
  return {p.x, ScreenSize().y - p.y, 0};
}

Vec2 Canvas::WorldToScreen(Vec3 w) {
  return {w.x, ScreenSize().y - w.y};
}

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
  // Asked every frame: one buffer reused, and an in-place insertion sort (stable, and a
  // handful of canvases at most), so a steady frame allocates nothing here.
  static std::vector<Canvas*> out;
  out.clear();
  for (Canvas* c : Registry())
    if (c->enabled() && c->gameObject().activeInHierarchy() && !c->IsMarkedForDestroy())
      out.push_back(c);
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
      std::swap(out[j], out[j - 1]);
  return out;
}

} // namespace engine
