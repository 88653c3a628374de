#pragma once
// ScrollRect: drags its content (a child RectTransform) inside its own
// rectangle, with inertia after release and elastic or clamped edges. Put a
// RectMask on the same object to clip the content. Presses on buttons inside
// the content still click; a drag past the threshold scrolls instead.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/reactive/Subject.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
  /// The moving child; its top edge starts at the viewport's top.
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;
  ScrollMovement movementType = ScrollMovement::Elastic;
  /// Seconds the elastic edge takes to spring back (roughly).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the velocity kept after one second of coasting.
  float decelerationRate = 0.135f;
  /// Canvas units one wheel notch scrolls.
  float scrollSensitivity = 160;

  /// Content offset from its rest position, canvas units (y grows as the content moves up).
  Vec2 scrollOffset() const { return offset_; }
  /// Moves the content to an offset (clamped to the scrollable range), stopping any motion.
  void SetScrollOffset(Vec2 offset);
  /// How far the content can scroll (content size minus viewport size, never negative).
  Vec2 ScrollableExtent() const;
  /// 0 at the top, 1 at the bottom (vertical).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }
  /// Every change of the scroll offset.
  Observable<Vec2> OnValueChangedAsObservable() const { return changed_.AsObservable(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnScroll(const PointerEventData& e) override;
  void Awake() override;
  void LateUpdate() override;

protected:
  /// The content's size in canvas units (a recycling list computes it).
  virtual Vec2 ContentSize() const;
  /// The offset changed (a recycling list rebuilds its visible rows).
  virtual void OnScrolled() {}
  Vec2 ViewportSize() const;
  void ApplyOffset(Vec2 offset);

private:
  Vec2 RubberBand(Vec2 raw) const;
  Vec2 offset_{};
  Vec2 velocity_{};
  Vec2 dragStartOffset_{};
  Vec2 dragStartLocal_{};
  Vec2 prevOffset_{};
  bool dragging_ = false;
  Subject<Vec2> changed_;
};

} // namespace engine
