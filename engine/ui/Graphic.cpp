/*
 * Finds a graphic's rectangle and converts its size and corners from UI world space to ImGui
 * coordinates for the drawing code.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UiDrawContext.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
  return GetRectTransform(gameObject());
}

void Graphic::Awake() {
  GetRectTransform(gameObject());
}

float UiDrawContext::UnitsToImGui(const RectTransform& rt) const {
  Vec3 s = rt.transform().lossyScale();
  // The absolute value keeps lengths positive when an element is mirrored by a negative scale.
  return std::fabs(s.y) * scale * toImGui;
}

bool UiDrawContext::Corners(const RectTransform& rt, ImVec2 out[4], ImVec2& boxMin,
                            ImVec2& boxMax) const {
  Vec3 w[4];
  rt.GetWorldCorners(w);
  // UI world space has y up from the bottom; the screen has it down from the top.
  for (int i = 0; i < 4; ++i) out[i] = Map(Canvas::WorldToScreen(w[i]));
  boxMin = ImVec2(std::min({out[0].x, out[1].x, out[2].x, out[3].x}),
                  std::min({out[0].y, out[1].y, out[2].y, out[3].y}));
  boxMax = ImVec2(std::max({out[0].x, out[1].x, out[2].x, out[3].x}),
                  std::max({out[0].y, out[1].y, out[2].y, out[3].y}));
  const float eps = 0.01f;
  // Corners start bottom-left and go on to top-left, so the first edge must be vertical and the
  // second level. A half turn passes; a quarter turn does not.
  return std::fabs(out[0].x - out[1].x) < eps && std::fabs(out[1].y - out[2].y) < eps;
}

} // namespace engine
