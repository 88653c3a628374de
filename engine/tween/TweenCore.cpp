#include "engine/tween/TweenCore.h"

#include <cmath>
#include <utility>

namespace engine::detail {

void TweenCore::GoTo(double t) {
  if (state != State::Active) return;
  time = t;
  if (!TargetAlive()) {
    End(State::Killed, false);
    return;
  }
  if (t < delay) return;
  if (!started) {
    started = true;
    OnStart();
  }
  const double played = t - delay;
  const bool atEnd = loops >= 0 && played >= TotalTime() - delay;
  Render(played, atEnd);
  if (state != State::Active) return; // a member's callback ended the whole sequence
  if (onUpdate) {
    auto fn = onUpdate; // the callback may replace itself or kill the tween
    fn();
  }
  if (atEnd && state == State::Active) End(State::Completed, true);
}

void TweenCore::Kill(bool complete) {
  if (state != State::Active) return;
  if (!complete) {
    OnKilled();
    End(State::Killed, true);
    return;
  }
  if (!TargetAlive()) {
    End(State::Killed, false);
    return;
  }
  if (!started) {
    started = true;
    OnStart();
  }
  Render(TotalTime() - delay, true);
  if (state == State::Active) End(State::Completed, true);
}

void TweenCore::End(State s, bool runCallbacks) {
  state = s;
  // Take everything out first: callbacks may capture the handle, and holding them would keep
  // the tween (and what the callbacks captured) alive through a cycle.
  auto complete = std::exchange(onComplete, nullptr);
  auto kill = std::exchange(onKill, nullptr);
  onUpdate = nullptr;
  ReleaseTarget();
  if (runCallbacks) {
    if (s == State::Completed && complete) complete();
    if (s == State::Killed && kill) kill();
  }
  if (ended) ended->Complete();
}

double TweenCore::LoopFraction(double played) const {
  if (duration <= 0) return 1;
  const double loop = std::floor(played / duration);
  const double frac = (played - loop * duration) / duration;
  return loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1 ? 1 - frac : frac;
}

} // namespace engine::detail
