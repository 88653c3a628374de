/*
 * Forwards the calls of a Tween handle to the shared core, so copies of a handle control the same
 * animation. Each method checks for an empty handle first. The setters only store fields, which
 * the core and the engine read on later steps.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace engine {

bool Tween::IsActive() const {
  return core_ && core_->IsActive();
}
bool Tween::IsPlaying() const {
  return IsActive() && !core_->paused;
}
bool Tween::IsComplete() const {
  return core_ && core_->state == detail::TweenCore::State::Completed;
}

void Tween::Kill(bool complete) const {
  // Hold the state: a callback run by Kill may drop the last other handle.
  if (auto keep = core_) keep->Kill(complete);
}
// The engine's Tick skips a paused tween, so its time stands still and Play resumes from the same
// point.
void Tween::Pause() const {
  if (core_) core_->paused = true;
}
void Tween::Play() const {
  if (core_) core_->paused = false;
}

const Tween& Tween::SetEase(Ease ease) const {
  if (core_) core_->ease = ease;
  return *this;
}
// Set this before adding the tween to a sequence, which measures the tween's length when it is
// added.
const Tween& Tween::SetDelay(float seconds) const {
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}
// Read once, when the tween starts; a later change has no effect.
const Tween& Tween::SetRelative(bool relative) const {
  if (core_) core_->relative = relative;
  return *this;
}
const Tween& Tween::SetGameClock(bool onGameClock) const {
  if (core_) core_->gameClock = onGameClock;
  return *this;
}
const Tween& Tween::SetLoops(int loops, LoopType type) const {
  // A sequence plays once; looping its members is what works.
  if (core_ && !dynamic_cast<detail::SequenceCore*>(core_.get())) {
    // Zero would count as an even number of loops and make a yoyo end at its start value.
    core_->loops = loops == 0 ? 1 : loops;
    core_->loopType = type;
  }
  return *this;
}
// An ended tween has dropped its callbacks and takes no new ones, which would never run but keep
// their captures alive.
const Tween& Tween::OnUpdate(std::function<void()> fn) const {
  if (IsActive()) core_->onUpdate = std::move(fn);
  return *this;
}
const Tween& Tween::OnComplete(std::function<void()> fn) const {
  if (IsActive()) core_->onComplete = std::move(fn);
  return *this;
}
const Tween& Tween::OnKill(std::function<void()> fn) const {
  if (IsActive()) core_->onKill = std::move(fn);
  return *this;
}

float Tween::Duration() const {
  return core_ ? core_->duration : 0;
}
float Tween::Elapsed() const {
  if (!core_) return 0;
  // With a delay of 0.5, time 0.25 gives 0 and time 1.25 gives 0.75.
  double played = core_->time - core_->delay;
  return played > 0 ? static_cast<float>(played) : 0;
}

Completion Tween::completion() const {
  if (!core_ || !core_->IsActive()) return Completion::Done();
  // Made on first request: most tweens are never awaited.
  if (!core_->ended) core_->ended.emplace();
  return *core_->ended;
}

} // namespace engine
