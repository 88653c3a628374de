#include "engine/core/Time.h"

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
  ++frameCount_;
}

void Time::Reset() {
  time_ = 0;
  deltaTime_ = 0;
  frameCount_ = 0;
}

} // namespace engine
