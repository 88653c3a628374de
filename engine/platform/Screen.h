#pragma once
// The screen the game draws on: size in pixels and the points-to-pixels
// factor. The graphics device keeps it current (window resizes included);
// without a device it reads as the 1080×1920 virtual screen at scale 1.

namespace engine {

class Screen {
public:
  /// Drawable width in pixels.
  static int width();
  /// Drawable height in pixels.
  static int height();
  /// Pixels per point (1 on a normal desktop display, 2 or more on high-DPI screens).
  static float dpiScale();
  /// Set by the graphics device (and by tests that want another virtual screen).
  static void Set(int width, int height, float dpiScale = 1.0f);

  static constexpr int kVirtualWidth = 1080;
  static constexpr int kVirtualHeight = 1920;
};

} // namespace engine
