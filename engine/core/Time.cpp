#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
// Whoever advances the clock links this file, so the reset is registered wherever it matters.
[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("engine.Time", [] { Time::Reset(); });
} // namespace

void Time::BeginFrame(float dt) {
  deltaTime_ = dt;
  time_ += dt;
  gameDeltaTime_ = dt * timeScale();
  gameTime_ += gameDeltaTime_;
  ++frameCount_;
}

void Time::SetTimeScale(float scale) {
  timeScale_ = std::max(0.0f, scale);
}

void Time::PauseGame() {
  ++pauses_;
}

void Time::ResumeGame() {
  if (pauses_ > 0) --pauses_;
}

void Time::Reset() {
  time_ = 0;
  deltaTime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
  pauses_ = 0;
  gameTime_ = 0;
  gameDeltaTime_ = 0;
}

} // namespace engine
