#pragma once
// The process-wide list of playing tweens, advanced by the frame loop.

#include <cstddef>

namespace engine {

class TweenEngine {
public:
  /// Advances every playing tween by `dt` seconds (frame phase 5). Tweens created in the current
  /// frame (Time::frameCount()) wait for the next frame; drive it after Time::BeginFrame, as the
  /// frame loop does.
  static void Tick(float dt);
  /// Number of tweens not yet ended (tests, debug panel).
  static size_t ActiveCount();
  /// Kills every tween without completing it (a fresh loop, tests).
  static void KillAll();
};

} // namespace engine
