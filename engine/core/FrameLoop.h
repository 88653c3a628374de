#pragma once
// FrameLoop runs one frame: the phases of engine/app/phases/FramePhases.h in
// their order, with the scene's own steps (starts, updates, late updates, the
// flush) between them where that table shows. The core names none of the
// systems that hook in: physics, input and the renderer are attached by whoever
// builds the loop, as are the main-loop schedulers (timers, tasks, tweens, the
// main-thread queue, the services' pumps): each through its own Install call,
// which the runtime's set-up makes for the runtime's loop and a test for its own.

#include <array>
#include <functional>
#include <vector>

#include "engine/app/phases/FramePhases.h"

namespace engine {

class Scene;

class FrameLoop {
public:
  /// An empty loop over `scene`: only the scene's own steps run until systems hook in.
  explicit FrameLoop(Scene& scene);
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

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
