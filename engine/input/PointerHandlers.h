#pragma once
// Interfaces a Component implements to receive pointer events on its object.
// The dispatcher looks from the object under the pointer up through its
// parents and delivers to every enabled component of the first object that
// implements the interface, so a label inside a button does not swallow the
// button's clicks.

#include "engine/input/PointerEventData.h"

namespace engine {

/// The pointer went down on this object.
class IPointerDownHandler {
public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

/// The pointer that went down on this object was released (anywhere), or a drag took it over.
class IPointerUpHandler {
public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// Press and release on this object with no drag in between.
class IPointerClickHandler {
public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};

/// Once per press, when the pointer has moved past the drag threshold.
class IBeginDragHandler {
public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

/// Every movement of a drag, the first one included.
class IDragHandler {
public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

/// The release that ends a drag, delivered to the drag's object wherever the pointer is.
class IEndDragHandler {
public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

/// The mouse wheel turned over this object (delivered to the nearest one up the parents).
class IScrollHandler {
public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& e) = 0;
};

} // namespace engine
