#pragma once
// The engine's process-wide state (clock, schedulers, input, live lists, …) is
// owned by the modules that keep it; each registers how to bring it back to the
// state of a fresh process. The runtime and every test harness reset all of it
// with one call, so no harness has to know which statics exist.

#include <functional>
#include <string>

#include "engine/app/phases/FramePhases.h"

namespace engine {

class ProcessState {
public:
  /// Registers a reset step under a name; returns true so it can initialise a static.
  static bool Register(const std::string& name, std::function<void()> reset,
                       int order = ResetOrder::Default);
  /// Runs every registered reset step, lower order first (ResetOrder), ties in registration
  /// order (which follows the link order: steps that must run in sequence need distinct orders).
  static void ResetAll();
};

} // namespace engine
