#include "engine/core/Application.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
// Both settings only change through this file, so the reset is linked wherever they can differ
// from a fresh process's.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "engine.Application",
    [] {
      Application::ResetQuit();
      Application::SetTargetFrameRate(-1);
    },
    ResetOrder::Application);
} // namespace

void Application::SetTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
}

void Application::Quit() {
  quitRequested_ = true;
}

void Application::ResetQuit() {
  quitRequested_ = false;
}

} // namespace engine
