#pragma once
// Process-wide application settings and the quit request.

namespace engine {

class Application {
public:
  static int targetFrameRate() { return targetFrameRate_; }
  /// Frames per second a windowed run keeps to where vsync does not pace it; -1: no target.
  static void SetTargetFrameRate(int fps);
  /// Asks the main loop to end after the current frame.
  static void Quit();
  static bool quitRequested() { return quitRequested_; }
  /// Withdraws the quit request.
  static void ResetQuit();

private:
  static inline int targetFrameRate_ = -1;
  static inline bool quitRequested_ = false;
};

} // namespace engine
