#pragma once
// RectTransform: a UI element's rectangle, laid out in its parent's rectangle
// by anchors (fractions of the parent), a pivot (fraction of itself), an
// anchored position (pivot offset from the anchor point) and a size delta
// (size beyond the anchors' span). Units are canvas units.
//
// The object's Transform stays the truth for position, so tweens of
// localPosition move UI elements as they move anything else: the layout reads
// a moved localPosition back as a new anchored position, and rewrites
// localPosition when the parent's size changes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
  RectTransform();
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  /// Sets both anchors at once.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s);
  /// Fixed-size element: anchors and pivot at `anchor`, at `position` from it, of `size`.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  /// Fills the parent with the given insets (left, bottom, right, top), canvas units.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  /// Lower-left and upper-right corners of the rectangle, each relative to its own anchor corner.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  /// The rectangle in the element's local space (the pivot at the origin).
  Rect rect() const;
  /// World corners: bottom-left, top-left, top-right, bottom-right (UI world space).
  void GetWorldCorners(Vec3 out[4]) const;
  /// The screen-space bounds (pixels, top-left origin) of the element's corners.
  Rect ScreenRect() const;
  /// True when the screen point lies inside the rectangle (rotation and scale respected).
  bool ContainsScreenPoint(Vec2 screenPx) const;
  /// Screen point to a point in the element's local space (pivot origin, y up).
  Vec2 ScreenPointToLocalPoint(Vec2 screenPx) const;
  /// Local point back to the screen.
  Vec2 LocalPointToScreenPoint(Vec2 local) const;

  /// The canvas this element is under, or nullptr.
  Canvas* canvas() const;
  /// Re-anchors this element against its parent's current rectangle (the layout pass calls it
  /// top-down every frame; getters do it on demand).
  void SyncLayout() const;

private:
  Vec2 ParentSize() const;
  Vec2 ParentRectMin() const;
  Vec2 AnchorReference(Vec2 parentSize, Vec2 parentMin) const;
  void Write(Vec2 anchored) const;
  struct Shape {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta;
  };
  Shape shape() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }
  void NoteIfReshaped(const Shape& before) const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchored_{};
  mutable Vec2 lastReference_{};
  mutable Vec2 lastWritten_{};
  mutable bool written_ = false;
  bool anchoredSet_ = false;
};

/// The element's RectTransform, added on first use.
RectTransform& GetRectTransform(GameObject& go);

} // namespace engine
