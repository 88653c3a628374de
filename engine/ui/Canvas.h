#pragma once
// Canvas: the root of a UI tree. Layout is authored against a reference
// resolution (1080x1920 by default) and scaled to the screen, matching its
// width, its height or a blend of both (blended on log2 of the two ratios, so a
// screen twice as wide and half as tall as the reference keeps scale 1 at an even blend).
//
// UI space: the canvas's world space is screen pixels with the origin at the
// BOTTOM-left and y up (the convention anchors and pivots are written in);
// pointer positions are screen pixels with a top-left origin. Canvas converts
// between the two. Children draw in hierarchy order; canvases in
// sortingOrder (higher on top).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
public:
  Vec2 referenceResolution{1080, 1920};
  /// 0 matches the width, 1 the height; values between blend logarithmically.
  float matchWidthOrHeight = 0;
  /// Higher draws later (on top) and is hit-tested first.
  int sortingOrder = 0;
  /// When true, the canvas's children are laid out below the top inset (a banner); a canvas
  /// that draws the banner itself turns it off. The safe area binds every canvas.
  bool followsTopInset = true;

  /// The drawable size of the screen in pixels (engine::Screen; 1080x1920 without a device).
  static Vec2 ScreenSize();

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The canvas size in canvas units (the screen divided by the scale factor).
  Vec2 size() const;
  /// The area the canvas's children are laid out in (canvas units, centred at the canvas
  /// origin as rect() is): the whole canvas less the safe area's edges, and less the top inset
  /// when it follows it.
  Rect contentRect() const;
  /// The top inset in screen pixels that every following canvas keeps free (UiSystem sets it).
  static void SetTopInsetPx(float px);
  static float TopInsetPx();
  /// The screen's own unusable edges in screen pixels (notch or status bar, home bar): every
  /// canvas keeps them free, below them a following canvas keeps the top inset free too.
  static void SetSafeAreaPx(float topPx, float bottomPx);
  static float SafeTopPx();
  static float SafeBottomPx();

  /// Places the canvas object to cover the screen (run before layout, draw and hit tests).
  void UpdateCanvasTransform();

  /// Screen point (pixels, top-left origin) to UI world space (pixels, bottom-left origin).
  static Vec3 ScreenToWorld(Vec2 screenPx);
  /// UI world space to a screen point.
  static Vec2 WorldToScreen(Vec3 world);

  /// Every live canvas on an active object, lowest sortingOrder first (ties: creation order).
  /// The list is a buffer reused by the next call.
  static const std::vector<Canvas*>& ActiveCanvases();

  Canvas();
  ~Canvas() override;
};

} // namespace engine
