#pragma once
// Placeholder until the tween facility lands: the frame loop's entry point.

namespace engine {

class TweenEngine {
public:
  /// Advances every playing tween by `dt` seconds (frame phase 5).
  static void Tick(float dt);
};

} // namespace engine
