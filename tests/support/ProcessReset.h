#pragma once
// ResetProcessState: brings the engine's process-wide state (clock, timers,
// tasks, tweens, pointer input, popups, language, …) back to that of a fresh
// process, so a harness that builds a scene, or builds one again, starts from
// nothing an earlier one left. Harnesses call it before building and once the
// scene is torn down; what they set up themselves (a language, a seed, a
// screen size) comes after it.

#include "engine/core/ProcessState.h"

namespace Zavik::TestSupport {

inline void ResetProcessState() {
  engine::ProcessState::ResetAll();
}

/// Resets the process state when made and again when it goes. A harness that owns its scene as
/// a member declares it before the scene, so that the second reset follows the scene's teardown.
class ProcessStateScope {
public:
  ProcessStateScope() { ResetProcessState(); }
  ~ProcessStateScope() { ResetProcessState(); }
  ProcessStateScope(const ProcessStateScope&) = delete;
  ProcessStateScope& operator=(const ProcessStateScope&) = delete;
};

} // namespace Zavik::TestSupport
