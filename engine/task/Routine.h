#pragma once
// Routine: a step-wise routine, advanced once per frame by its runner: it runs
// from one co_yield to the next in each frame. Each co_yield ends a step:
//   co_yield nullptr;                         // go on next frame
//   co_yield Other();                         // run another routine to its end, in place
//   co_yield [&] { return op.IsDone(); };     // wait until a pending operation is done
// RunRoutine turns a routine into a Task that can be awaited:
//   co_await RunRoutine(InAppReviewHelper::ShowReviewCoroutine());

#include "engine/task/Coroutine.h"
#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/task/Task.h"

namespace engine {

class Routine {
public:
  struct promise_type {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
    std::suspend_always yield_value(Routine&& nested) {
      nested_ = std::exchange(nested.h_, {});
      return {};
    }
    std::suspend_always yield_value(std::function<bool()> until) {
      until_ = std::move(until);
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error_ = std::current_exception(); }

  private:
    friend class Routine;
    std::coroutine_handle<promise_type> nested_;
    std::function<bool()> until_;
    std::exception_ptr error_;
  };

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  /// Runs the next step. False once the routine has ended; rethrows a failure inside it.
  bool MoveNext();
  /// After a step: the routine it handed back to run in place, if any (ownership moves out).
  std::optional<Routine> TakeNested();
  /// After a step: the condition it waits on, if any.
  std::function<bool()> TakeWaitCondition();

private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

/// Runs `routine` as a task: its first step at once, then one step per frame (task phase); a
/// handed-back routine runs in place, a wait condition is checked each frame until true.
Task<void> RunRoutine(Routine routine);
/// Runs `step` once now and then once per frame until it returns true (done).
Task<void> RunStepwise(std::function<bool()> step);

} // namespace engine
