#pragma once
// Main-loop time. Advanced once per frame by the FrameLoop; timers, delays and
// tweens all run on it, so a fixed clock makes a whole run reproducible.

#include <cstdint>

namespace engine {

class Time {
public:
  /// Seconds since the loop started, summed frame by frame.
  static double time() { return time_; }
  /// Length of the current frame, seconds.
  static float deltaTime() { return deltaTime_; }
  /// The fixed simulation step, seconds (1/60).
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  /// Frames begun since the loop started.
  static uint64_t frameCount() { return frameCount_; }

  /// Called by the frame loop at the start of a frame.
  static void BeginFrame(float dt);
  /// Back to zero (a fresh loop; ProcessState::ResetAll calls it).
  static void Reset();

private:
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline float fixedDeltaTime_ = 1.0f / 60.0f;
  static inline uint64_t frameCount_ = 0;
};

} // namespace engine
