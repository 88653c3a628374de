#pragma once
// Placeholder until the coroutine task facility lands: the frame loop's entry points.

namespace engine {

class TaskScheduler {
public:
  /// Resumes tasks whose delay or wait-while has ended (frame phase 5).
  static void Tick();
  /// Resumes tasks waiting for the end of the frame (phase 8).
  static void TickEndOfFrame();
};

} // namespace engine
