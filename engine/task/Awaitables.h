#pragma once
// What a Task can co_await besides another Task (see TaskScheduler for when each resumes):
//   co_await Delay(400);                         // 400 ms of main-loop time
//   co_await WaitWhile([&] { return group->alpha() < 1; });
//   co_await WaitUntil([&] { return op.IsDone(); });
//   co_await NextFrame();                        // the next frame's task phase
//   co_await WaitForEndOfFrame();                // this frame's end-of-frame task phase
//   co_await tween::Move(coin, target, 0.5f);         // until the tween completes or is killed
// The last works for anything that exposes its Completion (tweens, sequences): the
// scheduler knows completions, not what brings them about.

#include <concepts>
#include <functional>
#include <memory>

#include "engine/reactive/Completion.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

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
  bool await_ready() const noexcept { return wait_.completion->IsCompleted(); }
};
} // namespace detail

/// Resumes in the first task phase at which main-loop time has advanced by `ms` milliseconds.
detail::DelayAwaiter Delay(int ms);
/// Goes on at once if `condition` is false; else checks it in every task phase until it is false.
detail::ConditionAwaiter WaitWhile(std::function<bool()> condition);
/// Goes on at once if `condition` is true; else checks it in every task phase until it is true.
detail::ConditionAwaiter WaitUntil(std::function<bool()> condition);
/// Resumes in the task phase of the next frame.
detail::DelayAwaiter NextFrame();
/// Resumes in this frame's end-of-frame task phase (the next frame's when awaited during it).
detail::DelayAwaiter WaitForEndOfFrame();
/// Waits for `completion` to happen; goes on at once if it has.
detail::SignalAwaiter operator co_await(const Completion& completion);

/// Something that hands out the Completion of its own end (a tween: completed, killed or target
/// destroyed).
template <class T>
concept CompletionSource = requires(const T& source) {
  { source.completion() } -> std::same_as<Completion>;
};
/// Waits for `source` to end; goes on at once if it has.
template <CompletionSource T> detail::SignalAwaiter operator co_await(const T& source) {
  return operator co_await(source.completion());
}

} // namespace engine
