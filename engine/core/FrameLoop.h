#pragma once
// FrameLoop runs one frame: the phases of engine/app/phases/FramePhases.h in
// their order, with the scene's own steps (starts, updates, late updates, the
// flush) between them where that table shows. The core names none of the
// systems that hook in: physics, input and the renderer are attached by whoever
// builds the loop, and the main-loop schedulers (timers, tasks, tweens) install
// themselves into every loop (see InstallInEveryLoop).

#include <array>
#include <functional>
#include <vector>

#include "engine/app/phases/FramePhases.h"

namespace engine {

class Scene;

class FrameLoop {
public:
  /// Makes the loop and installs into it every system registered with InstallInEveryLoop.
  explicit FrameLoop(Scene& scene);
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  /// Makes every loop created from now on call `install` (in registration order) when it is
  /// made. The process-wide schedulers register from their own .cpp, so any loop — the runtime's,
  /// a test's, a benchmark's — runs them as soon as they are linked in. Returns true so that it
  /// can initialise a static.
  static bool InstallInEveryLoop(void (*install)(FrameLoop&));

  /// Adds a hook to a phase; hooks of one phase run in the order they were added. Returns an id.
  int AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(int id);

  /// Runs one frame of `dt` seconds. With a fixed clock (the headless default) every frame is
  /// exactly one simulation step.
  void RunFrame(float dt);
  /// Runs `n` frames of exactly 1/60 s.
  void RunFixedFrames(int n);

  /// Most simulation steps one frame may run to catch up after a slow frame.
  void SetMaxCatchUpSteps(int n) { maxCatchUp_ = n; }
  Scene& scene() { return scene_; }

private:
  struct Hook {
    int id;
    std::function<void()> fn;
  };
  static constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::EndOfFrame) + 1;
  void RunPhase(FramePhase p);

  Scene& scene_;
  std::array<std::vector<Hook>, kPhaseCount> hooks_;
  int nextId_ = 1;
  int maxCatchUp_ = 4;
  double accumulator_ = 0;
};

} // namespace engine
