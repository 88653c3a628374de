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
  static void BeginFrame(float dt) {
    deltaTime_ = dt;
    time_ += dt;
    ++frameCount_;
  }
  /// Back to zero (tests, a fresh loop).
  static void Reset() {
    time_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
  }

private:
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline float fixedDeltaTime_ = 1.0f / 60.0f;
  static inline uint64_t frameCount_ = 0;
};

/// Process-wide application settings and the quit request.
class Application {
public:
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// Asks the main loop to end after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ResetQuit() { quitRequested_ = false; }

private:
  static inline int targetFrameRate_ = -1;
  static inline bool quitRequested_ = false;
};

} // namespace engine
