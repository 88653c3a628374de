#pragma once
// The screen the game draws on: size in pixels and the points-to-pixels
// factor. The graphics device keeps it current (window resizes included);
// without a device it reads as the 1080×1920 virtual screen at scale 1.

namespace engine {

class Screen {
public:
  /// Drawable width in pixels.
  static int width() { return width_; }
  /// Drawable height in pixels.
  static int height() { return height_; }
  /// Pixels per point (1 on a normal desktop display, 2 or more on high-DPI screens).
  static float dpiScale() { return dpiScale_; }
  /// Set by the graphics device (and by tests that want another virtual screen).
  static void Set(int width, int height, float dpiScale = 1.0f) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    dpiScale_ = dpiScale > 0 ? dpiScale : 1.0f;
  }

  static constexpr int kVirtualWidth = 1080;
  static constexpr int kVirtualHeight = 1920;

private:
  static inline int width_ = kVirtualWidth;
  static inline int height_ = kVirtualHeight;
  static inline float dpiScale_ = 1.0f;
};

} // namespace engine
