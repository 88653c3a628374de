#pragma once
// Platform events as the engine sees them: pointer, key, window and quit
// events, translated from the window system so that no caller needs its
// headers. Positions are in screen pixels, origin at the top-left corner,
// y growing downwards (the drawable's pixels, not window points).

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// Keys the engine names. Letters and digits use their lower-case ASCII code.
enum class Key : int32_t {
  Unknown = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = ' ',
  Digit0 = '0',
  Digit9 = '9',
  A = 'a',
  Z = 'z',
  F1 = 0x100,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Left,
  Right,
  Up,
  Down,
  AndroidBack, ///< the phone's back button (Escape on desktop is separate)
};

enum class PlatformEventType : uint8_t {
  PointerDown, ///< mouse button or finger pressed
  PointerUp,   ///< mouse button or finger released (wherever it is)
  PointerMove, ///< mouse moved (pressed or not) or finger moved
  KeyDown,     ///< key pressed (auto-repeat flagged)
  KeyUp,
  FocusLost, ///< the window stopped receiving input
  FocusGained,
  Minimized,
  Restored,
  Resized, ///< the drawable size changed: `width` × `height` pixels
  Quit,    ///< the user asked to close the application
  Wheel,   ///< mouse wheel turned over `position`: `wheel` notches (+y away from the user)
};

/// Which device produced a pointer event.
enum class PointerSource : uint8_t { Mouse, Touch };

/// One translated platform event; only the fields of its type are meaningful.
struct PlatformEvent {
  PlatformEventType type = PlatformEventType::PointerMove;
  // Pointer events.
  PointerSource source = PointerSource::Mouse;
  /// Mouse: 0. Touch: the finger id, stable from down to up.
  int64_t pointerId = 0;
  /// Mouse button: 0 left, 1 middle, 2 right; touch: 0.
  int button = 0;
  /// Screen pixels, origin top-left.
  Vec2 position;
  /// True while the mouse button is held (PointerMove from the mouse).
  bool pressed = false;
  /// Wheel: notches turned, +x right, +y away from the user (the list moves down to its top).
  Vec2 wheel;
  // Key events.
  Key key = Key::Unknown;
  bool repeat = false;
  // Resize.
  int width = 0, height = 0;
  /// Event time in milliseconds since start (0 for injected events).
  uint32_t timestampMs = 0;

  static PlatformEvent PointerDownAt(Vec2 p, int64_t id = 0,
                                     PointerSource s = PointerSource::Mouse) {
    PlatformEvent e;
    e.type = PlatformEventType::PointerDown;
    e.position = p;
    e.pointerId = id;
    e.source = s;
    e.pressed = true;
    return e;
  }
  static PlatformEvent PointerMoveTo(Vec2 p, bool pressed = true, int64_t id = 0,
                                     PointerSource s = PointerSource::Mouse) {
    PlatformEvent e;
    e.type = PlatformEventType::PointerMove;
    e.position = p;
    e.pointerId = id;
    e.source = s;
    e.pressed = pressed;
    return e;
  }
  static PlatformEvent PointerUpAt(Vec2 p, int64_t id = 0, PointerSource s = PointerSource::Mouse) {
    PlatformEvent e;
    e.type = PlatformEventType::PointerUp;
    e.position = p;
    e.pointerId = id;
    e.source = s;
    return e;
  }
  static PlatformEvent KeyPress(Key k) {
    PlatformEvent e;
    e.type = PlatformEventType::KeyDown;
    e.key = k;
    return e;
  }
};

} // namespace engine
