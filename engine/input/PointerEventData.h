#pragma once
// What a pointer handler is told about one pointer event. Positions are screen
// pixels with the origin at the top-left corner and y growing downwards (the
// window's own convention, the one Camera::ScreenPointToRay takes).

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vec2 position;      ///< where the pointer is now
  Vec2 pressPosition; ///< where it went down
  Vec2 delta;         ///< movement since the previous event of this pointer
  Vec2 scrollDelta;   ///< wheel notches (IScrollHandler), y > 0 scrolling back towards the top
  int pointerId = 0;  ///< the finger or mouse that produced it
  bool dragging = false;
  GameObject* pointerPress = nullptr; ///< the object that received the press, if any
};

} // namespace engine
