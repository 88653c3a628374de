#pragma once
// ResetProcessState: brings the engine's process-wide state (clock, timers,
// tasks, tweens, pointer input, popups, language, …) back to that of a fresh
// process, so a harness that builds a scene, or builds one again, starts from
// nothing an earlier one left. Harnesses call it before building and once the
// scene is torn down; what they set up themselves (a language, a seed, a
// screen size) comes after it.

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/l10n/Localization.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/PopupManager.h"

namespace Zavik::TestSupport {

inline void ResetProcessState() {
  engine::ProcessState::ResetAll();
  // Until every engine module registers its statics with ProcessState, the ones the harnesses
  // used to reset by hand are reset here too. Remove these once the registrations are in.
  engine::Time::Reset();
  engine::MainLoopTimers::Clear();
  engine::TaskScheduler::Clear();
  engine::TweenEngine::KillAll();
  engine::PointerInput::Reset();
  engine::PopupManager::Reset();
  engine::Localization::Reset();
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
