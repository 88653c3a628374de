#pragma once
// UiSystem: the per-frame work for every canvas — layout, pointer hit testing
// (registered as PointerInput's UI picker) and drawing into ImGui draw lists in
// the game's own look.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class FrameLoop;
class GameObject;
class Renderer;

class UiSystem {
public:
  /// Registers the UI picker with PointerInput and a layout pass before input handling; with a
  /// renderer, also draws the canvases in its UI overlay and the debug panel in its debug overlay.
  static void Install(FrameLoop& loop, Renderer* renderer = nullptr);
  /// The topmost raycast target under a screen point (pixels, top-left origin), or nullptr.
  static GameObject* Raycast(Vec2 screenPx);
  /// Re-anchors every canvas's elements to the current screen (cheap; idempotent).
  static void UpdateLayout();
  /// How many layout passes have run in this process (a still screen adds none).
  static uint64_t LayoutPassCount();
  /// Keeps `px` screen pixels at the top free: top-anchored content of every canvas that follows
  /// the inset moves down by it (a banner's height), below the safe area. 0 clears it.
  static void SetTopInset(float px);
  static float TopInset();
  /// The screen's safe area as insets in screen pixels (a notch or status bar at the top, a
  /// home bar at the bottom): every canvas lays out inside it. Zeros clear it.
  static void SetSafeArea(float topPx, float bottomPx);
  static float SafeAreaTop();
  static float SafeAreaBottom();
  /// Draws every canvas; must run inside an ImGui frame (the renderer's UI hook).
  static void Draw();
};

} // namespace engine
