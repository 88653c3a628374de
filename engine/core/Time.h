#pragma once
// Main-loop time. Advanced once per frame by the FrameLoop; timers, delays and
// tweens all run on it, so a fixed clock makes a whole run reproducible.
//
// Two clocks run side by side. The main-loop clock (time, deltaTime) always
// advances: the UI, its tweens and its tasks run on it. The game clock
// (gameTime, gameDeltaTime) is the main-loop clock times the time scale: the
// physics steps, the game's timers and the game's tweens run on it, so a scale
// of 0 stops the game's simulation while a dialog above it stays alive.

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

  /// The factor the game clock runs at now: 0 while paused, else the scale set (default 1).
  static float timeScale() { return pauses_ > 0 ? 0.0f : timeScale_; }
  /// Sets the game clock's factor (>= 0) from the next frame on; pauses still win over it.
  static void SetTimeScale(float scale);
  /// Stops the game clock until as many ResumeGame calls have been made (pauses nest).
  static void PauseGame();
  /// Takes back one PauseGame; extra calls are ignored.
  static void ResumeGame();
  /// True while at least one pause holds.
  static bool gamePaused() { return pauses_ > 0; }
  /// Seconds on the game clock since the loop started.
  static double gameTime() { return gameTime_; }
  /// Length of the current frame on the game clock (deltaTime times the scale at its start).
  static float gameDeltaTime() { return gameDeltaTime_; }

  /// Called by the frame loop at the start of a frame.
  static void BeginFrame(float dt);
  /// Back to zero (a fresh loop; ProcessState::ResetAll calls it).
  static void Reset();

private:
  static inline double time_ = 0;
  static inline float deltaTime_ = 0;
  static inline float fixedDeltaTime_ = 1.0f / 60.0f;
  static inline uint64_t frameCount_ = 0;
  static inline float timeScale_ = 1;
  static inline int pauses_ = 0;
  static inline double gameTime_ = 0;
  static inline float gameDeltaTime_ = 0;
};

} // namespace engine
