#pragma once
// Internal to the UI toolkit's .cpp files: the state the canvas drawer hands
// to each graphic (draw list, accumulated alpha and tint, the visual transform
// of press and view animations, the clip rectangle). Includes ImGui, so it is
// never included from a public header.

#include <imgui.h>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

struct UiDrawContext {
  ImDrawList* drawList = nullptr;
  float alpha = 1;
  Color tint{1, 1, 1, 1};
  /// Visual transform in screen pixels: p' = p * scale + translate.
  float scale = 1;
  Vec2 translate{};
  /// Screen pixels to ImGui coordinates (ImGui may work in points).
  float toImGui = 1;

  /// Screen point (pixels, top-left) after the visual transform, in ImGui coordinates.
  ImVec2 Map(Vec2 screenPx) const {
    Vec2 p = screenPx * scale + translate;
    return ImVec2(p.x * toImGui, p.y * toImGui);
  }
  /// A colour with the context's tint and alpha, packed for ImGui.
  ImU32 Pack(Color c) const {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(Clamp01(c.r * tint.r), Clamp01(c.g * tint.g),
                                                 Clamp01(c.b * tint.b),
                                                 Clamp01(c.a * tint.a * alpha)));
  }
  /// Canvas units of this element to ImGui pixels.
  float UnitsToImGui(const RectTransform& rt) const;
  /// The element's four corners in ImGui coordinates: bottom-left, top-left, top-right,
  /// bottom-right; returns true when they form an axis-aligned rectangle (then in `box`).
  bool Corners(const RectTransform& rt, ImVec2 out[4], ImVec2& boxMin, ImVec2& boxMax) const;
};

} // namespace engine
