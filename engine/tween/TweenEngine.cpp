#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {
std::vector<std::shared_ptr<detail::TweenCore>>& playing() {
  static std::vector<std::shared_ptr<detail::TweenCore>> list;
  return list;
}

// Making a tween links this file, and with it the reset.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "engine.TweenEngine", [] { TweenEngine::KillAll(); }, ResetOrder::Tweens);
} // namespace

void TweenEngine::Install(FrameLoop& loop) {
  loop.AddHook(FramePhase::Tweens, [] { Tick(Time::deltaTime()); });
}

std::shared_ptr<detail::TweenCore> detail::Register(std::shared_ptr<TweenCore> t) {
  t->createdFrame = Time::frameCount();
  playing().push_back(t);
  return t;
}

void TweenEngine::Tick(float dt) {
  auto& list = playing();
  const uint64_t frame = Time::frameCount();
  const float gameDt = dt * Time::timeScale();
  // Index loop over the tweens present at the start: callbacks may create tweens (they join the
  // list and wait for the next frame) or kill any tween (it is skipped and dropped below).
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<detail::TweenCore> t = list[i];
    if (!t->IsActive() || t->nested || t->paused || t->createdFrame == frame) continue;
    t->Advance(t->gameClock ? gameDt : dt);
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const auto& t) { return !t->IsActive() || t->nested; }),
             list.end());
}

size_t TweenEngine::ActiveCount() {
  auto& list = playing();
  return std::count_if(list.begin(), list.end(),
                       [](const auto& t) { return t->IsActive() && !t->nested; });
}

void TweenEngine::KillAll() {
  auto list = std::move(playing());
  playing().clear();
  for (auto& t : list) t->Kill(false);
}

} // namespace engine
