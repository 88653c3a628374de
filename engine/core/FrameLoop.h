#pragma once
// One frame, in this order:
//   1. Events       platform events; pointer gestures dispatched at once
//   2. Simulation   fixed 1/60 s physics steps (catch-up capped), contacts delivered after each
//   3. Starts       before-first-frame steps of components that became live
//   4. Updates      per-frame steps
//   5. Scheduler    main-loop timers fire, tasks resume, tweens advance
//   6. LateUpdates  late per-frame steps
//   7. Render       3D scene, UI, debug panel (skipped when headless)
//   8. EndOfFrame   end-of-frame tasks resume; destroyed objects are flushed
// Systems outside the core (physics, input, renderer) hook into their phase.

#include <functional>
#include <vector>

namespace engine {

class Scene;

enum class FramePhase { Events, Simulation, Render, EndOfFrame };

class FrameLoop {
public:
  explicit FrameLoop(Scene& scene);

  /// Adds a hook to a phase; hooks of one phase run in ascending `order`. Returns an id.
  int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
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
    FramePhase phase;
    int order;
    std::function<void()> fn;
  };
  void RunPhase(FramePhase p);

  Scene& scene_;
  std::vector<Hook> hooks_;
  int nextId_ = 1;
  int maxCatchUp_ = 4;
  double accumulator_ = 0;
};

} // namespace engine
