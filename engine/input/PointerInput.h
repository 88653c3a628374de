#pragma once
// PointerInput: turns raw pointer input (mouse, first finger, injected events)
// into gestures and delivers them to scene objects. One gesture at a time; while
// the first finger is down, a second finger may only tap a UI element (press,
// release, click — no drag), leaving the first finger's gesture as it is: one
// finger holds the piece while another taps Turn. Further fingers are ignored.
//
// Routing of a press: the UI picker first (the topmost UI element under the
// pointer; a modal popup's dimmer counts as an element, so it swallows what is
// beneath it), then the world picker (the app casts a camera ray into the
// physics world). Input itself knows neither the UI nor physics.
//
// Everything is queued and handled in the Events phase of the frame, so real
// and injected events take exactly the same path.

#include <functional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class FrameLoop;
struct PlatformEvent;

/// Scroll is a wheel turn over a point; it starts no gesture and leaves one in progress alone.
enum class PointerPhase { Down, Move, Up, Scroll };

class PointerInput {
public:
  /// Finds the object under a screen point (or nullptr).
  using Picker = std::function<GameObject*(Vec2 screenPx)>;

  /// Queues a pointer event at a screen position (pixels, top-left origin) for the next Events
  /// phase: the path tests and the autoplay bot use.
  static void Inject(PointerPhase phase, Vec2 screenPx, int pointerId = 0);
  /// Queues a wheel turn of `notches` over a screen point (y > 0 away from the user).
  static void InjectScroll(Vec2 screenPx, Vec2 notches);
  /// Queues a platform pointer event (mouse, finger or wheel). Mouse buttons other than the
  /// left one, and presses and wheel turns an overlay captures (see SetOverlayCapture), are
  /// ignored. Returns true when the event was a pointer event.
  static bool Feed(const PlatformEvent& e);
  /// Handles every queued event now (the Events-phase hook calls it).
  static void ProcessEvents();
  /// Adds the Events-phase hook to `loop`; returns its id.
  static int Install(FrameLoop& loop);

  /// The UI hit test, asked first.
  static void SetUiPicker(Picker picker);
  /// The scene hit test, asked when the UI has nothing under the pointer.
  static void SetWorldPicker(Picker picker);
  /// Asked on every press and wheel turn fed in, mouse or finger, with its screen point: true
  /// when an overlay drawn over the game (a debug window there) takes it, and it then starts no
  /// gesture and scrolls nothing beneath.
  using OverlayCapture = std::function<bool(Vec2 screenPx, bool mouse)>;
  static void SetOverlayCapture(OverlayCapture captures);

  /// Drag threshold in points (default 10); the pixel threshold is this times the DPI scale.
  static void SetDragThreshold(float points);
  /// Pixels per point; by default engine::Screen's.
  static void SetDpiScale(float pixelsPerPoint);
  static float DragThresholdPixels();

  /// True while a pointer is held down.
  static bool IsPointerDown();
  /// Last known pointer position (screen pixels).
  static Vec2 PointerPosition();

  /// Forgets pickers, queue and the gesture in progress (tests, a fresh scene).
  static void Reset();
};

} // namespace engine
