#pragma once
// What a Task can co_await besides another Task (see TaskScheduler for when each resumes):
//   co_await Delay(400);                         // 400 ms of main-loop time
//   co_await WaitWhile([&] { return group->alpha() < 1; });
//   co_await WaitUntil([&] { return op.IsDone(); });
//   co_await NextFrame();                        // the next frame's phase 5
//   co_await WaitForEndOfFrame();                // this frame's phase 8
//   co_await DOMove(coin, target, 0.5f);         // until the tween completes or is killed

#include <functional>
#include <memory>

#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
/// Base of the scheduler's awaitables: registers the wait and checks cancellation on resuming.
class SchedulerAwaiter {
public:
  explicit SchedulerAwaiter(Wait w) : wait_(std::move(w)) {}
  template <class P> void await_suspend(std::coroutine_handle<P> h) {
    promise_ = PromiseOf(h);
    wait_.handle = h;
    wait_.promise = promise_;
    TaskScheduler::Enqueue(std::move(wait_));
  }
  void await_resume() const {
    if (promise_) promise_->ThrowIfCanceled();
    if (failure_ && *failure_) std::rethrow_exception(*failure_);
  }

protected:
  Wait wait_;
  std::shared_ptr<std::exception_ptr> failure_ = wait_.failure;
  const PromiseBase* promise_ = nullptr;
};

struct DelayAwaiter : SchedulerAwaiter {
  using SchedulerAwaiter::SchedulerAwaiter;
  bool await_ready() const noexcept { return false; }
};

struct ConditionAwaiter : SchedulerAwaiter {
  using SchedulerAwaiter::SchedulerAwaiter;
  bool await_ready() const { return wait_.ready(); }
};

struct SignalAwaiter : SchedulerAwaiter {
  using SchedulerAwaiter::SchedulerAwaiter;
  bool await_ready() const noexcept { return wait_.signal->fired; }
};
} // namespace detail

/// Resumes in the first phase 5 at which main-loop time has advanced by `ms` milliseconds.
detail::DelayAwaiter Delay(int ms);
/// Goes on at once if `condition` is false; else checks it in every phase 5 until it is false.
detail::ConditionAwaiter WaitWhile(std::function<bool()> condition);
/// Goes on at once if `condition` is true; else checks it in every phase 5 until it is true.
detail::ConditionAwaiter WaitUntil(std::function<bool()> condition);
/// Resumes in phase 5 of the next frame.
detail::DelayAwaiter NextFrame();
/// Resumes in phase 8 of this frame (of the next one when awaited during phase 8).
detail::DelayAwaiter WaitForEndOfFrame();
/// Waits for a tween to end (completed, killed or target destroyed); goes on at once if it has.
detail::SignalAwaiter operator co_await(const Tween& tween);

} // namespace engine
