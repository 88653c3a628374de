#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {}

int FrameLoop::AddHook(FramePhase phase, std::function<void()> hook, int order) {
  int id = nextId_++;
  hooks_.push_back({id, phase, order, std::move(hook)});
  std::stable_sort(hooks_.begin(), hooks_.end(),
                   [](const Hook& a, const Hook& b) { return a.order < b.order; });
  return id;
}

void FrameLoop::RemoveHook(int id) {
  hooks_.erase(
      std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
      hooks_.end());
}

void FrameLoop::RunPhase(FramePhase p) {
  // Index loop: a hook may add hooks.
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == p) hooks_[i].fn();
}

void FrameLoop::RunFrame(float dt) {
  Time::BeginFrame(dt);
  RunPhase(FramePhase::Events);

  const double step = Time::fixedDeltaTime();
  accumulator_ += dt;
  int steps = 0;
  // The small epsilon keeps a 1/60 s frame at exactly one step despite rounding.
  while (accumulator_ >= step - 1e-7 && steps < maxCatchUp_) {
    RunPhase(FramePhase::Simulation);
    accumulator_ -= step;
    ++steps;
  }
  if (steps == maxCatchUp_ && accumulator_ > step)
    accumulator_ = 0; // drop what cannot be caught up
  if (accumulator_ < 0) accumulator_ = 0;

  scene_.RunStarts();
  scene_.RunUpdates();
  MainLoopTimers::Tick(Time::time());
  TaskScheduler::Tick();
  TweenEngine::Tick(dt);
  scene_.RunLateUpdates();
  RunPhase(FramePhase::Render);
  TaskScheduler::TickEndOfFrame();
  RunPhase(FramePhase::EndOfFrame);
  scene_.FlushDestroyed();
}

void FrameLoop::RunFixedFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(Time::fixedDeltaTime());
}

} // namespace engine
