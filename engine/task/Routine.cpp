#include "engine/task/Routine.h"

#include <vector>

#include "engine/task/Awaitables.h"

namespace engine {

bool Routine::MoveNext() {
  if (!h_ || h_.done()) return false;
  h_.promise().until_ = nullptr;
  h_.resume();
  if (auto e = std::exchange(h_.promise().error_, nullptr)) std::rethrow_exception(e);
  return !h_.done();
}

std::optional<Routine> Routine::TakeNested() {
  if (!h_ || !h_.promise().nested_) return std::nullopt;
  return Routine(std::exchange(h_.promise().nested_, {}));
}

std::function<bool()> Routine::TakeWaitCondition() {
  if (!h_) return nullptr;
  return std::exchange(h_.promise().until_, nullptr);
}

Task<void> RunRoutine(Routine routine) {
  // A handed-back routine runs in place: it goes on the stack and its first step runs at once,
  // as the step of the routine that handed it back.
  std::vector<Routine> stack;
  stack.push_back(std::move(routine));
  while (!stack.empty()) {
    if (!stack.back().MoveNext()) {
      stack.pop_back();
      continue;
    }
    if (auto nested = stack.back().TakeNested()) {
      stack.push_back(std::move(*nested));
      continue;
    }
    if (auto until = stack.back().TakeWaitCondition())
      co_await WaitUntil(std::move(until));
    else
      co_await NextFrame();
  }
}

Task<void> RunStepwise(std::function<bool()> step) {
  while (!step()) co_await NextFrame();
}

} // namespace engine
