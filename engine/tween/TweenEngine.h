#pragma once
// The process-wide list of playing tweens, advanced by the frame loop.

#include <cstddef>

namespace engine {

class FrameLoop;

class TweenEngine {
public:
  /// Hooks the tweens into the Tweens phase of `loop`, advancing them by the frame's time (the
  /// runtime's set-up calls it; a test calls it for a loop of its own). Once per loop: calling
  /// it again would advance tweens twice.
  static void Install(FrameLoop& loop);
  /// Advances every playing tween by `dt` seconds (the tween phase); tweens on the game clock by
  /// `dt` times the time scale. Tweens created in the current
  /// frame (Time::frameCount()) wait for the next frame; drive it after Time::BeginFrame, as the
  /// frame loop does.
  static void Tick(float dt);
  /// Number of tweens not yet ended (tests, debug panel).
  static size_t ActiveCount();
  /// Kills every tween without completing it (a fresh loop, tests).
  static void KillAll();
};

} // namespace engine
