#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

FrameLoop::FrameLoop(Scene& scene) : scene_(scene) {}

int FrameLoop::AddHook(FramePhase phase, std::function<void()> hook) {
  int id = nextId_++;
  hooks_[static_cast<size_t>(phase)].push_back({id, std::move(hook)});
  return id;
}

void FrameLoop::RemoveHook(int id) {
  for (auto& hooks : hooks_)
    hooks.erase(
        std::remove_if(hooks.begin(), hooks.end(), [id](const Hook& h) { return h.id == id; }),
        hooks.end());
}

void FrameLoop::RunPhase(FramePhase p) {
  // Index loop: a hook may add hooks.
  auto& hooks = hooks_[static_cast<size_t>(p)];
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i].fn();
}

void FrameLoop::RunFrame(float dt) {
  Time::BeginFrame(dt);
  RunPhase(FramePhase::PlatformEvents);
  RunPhase(FramePhase::Layout);
  RunPhase(FramePhase::Gestures);

  // The simulation runs on the game clock: a paused game takes no steps and owes none later.
  const double step = Time::fixedDeltaTime();
  accumulator_ += Time::gameDeltaTime();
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
  RunPhase(FramePhase::ServicePump);
  RunPhase(FramePhase::MainThreadQueue);
  RunPhase(FramePhase::Timers);
  RunPhase(FramePhase::Tasks);
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::TweenWaiters);
  scene_.RunLateUpdates();
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrameTasks);
  RunPhase(FramePhase::EndOfFrame);
  scene_.FlushDestroyed();
}

void FrameLoop::RunFixedFrames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(Time::fixedDeltaTime());
}

} // namespace engine
