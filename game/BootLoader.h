#pragma once
// BootLoader: the start-up hook run once before the scene is built.

namespace Zavik {

class BootLoader {
public:
  BootLoader() = delete;
  /// Fixes the engine's target frame rate at 60 frames per second.
  static void BeforeSceneLoad();
  static constexpr int TARGET_FRAME_RATE = 60;
};

} // namespace Zavik
