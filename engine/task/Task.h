#pragma once
// Task<T>: a C++20 coroutine that runs on the main loop, like an async method.
// Calling a task function starts it at once; it runs until its first co_await
// that has to wait and goes on when the scheduler resumes it (see TaskScheduler).
//
//   Task<int> CountDown() {
//     co_await Delay(400);               // main-loop milliseconds
//     co_await tween::Scale(tr, 1.0f, 0.25f); // until the tween ends
//     co_return 3;
//   }
//   Task<void> Sequence() { int n = co_await CountDown(); ... }
//   Forget(Sequence(), "PlayClearStaging");  // runs on without being awaited
//
// A Task object may be dropped without stopping the work (like a C# task). A
// failure inside a task ends it; awaiting it rethrows the failure; a failure no
// one can observe any more is written to the engine log with the task's name.
// A task bound to an object (Forget/StartTask with an owner, or BindTo) stops
// once the object is destroyed: its next resumption throws TaskCanceledError,
// which unwinds it and its callers and is not logged.

#include "engine/task/Coroutine.h"
#include <cassert>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

/// Thrown at the resumption of a task whose owner object has been destroyed.
class TaskCanceledError : public std::runtime_error {
public:
  TaskCanceledError() : std::runtime_error("task canceled: its owner was destroyed") {}
};

template <class T = void> class Task;

namespace detail {

class PromiseBase {
public:
  /// True when this task or any task awaiting it is bound to a destroyed object.
  bool IsCanceled() const {
    for (const PromiseBase* p = this; p; p = p->parent)
      if (p->bound && !p->owner) return true;
    return false;
  }
  void ThrowIfCanceled() const {
    if (IsCanceled()) throw TaskCanceledError();
  }
  void unhandled_exception() { error = std::current_exception(); }

  std::coroutine_handle<> continuation; // the task awaiting this one
  const PromiseBase* parent = nullptr;  // its promise (cancellation walks up through it)
  std::exception_ptr error;
  std::string name;
  Ref<Object> owner;
  bool bound = false;
  bool done = false;
  bool observed = false; // the result or failure was handed to someone
  int refs = 2;          // the running coroutine and the Task object
};

/// Writes a failure nobody can observe any more to the log (not for cancellation).
void ReportUnobservedFailure(const PromiseBase& p);

template <class P> const PromiseBase* PromiseOf(std::coroutine_handle<P> h) {
  if constexpr (std::is_base_of_v<PromiseBase, P>)
    return &h.promise();
  else
    return nullptr;
}

struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
#if defined(__EMSCRIPTEN__)
  // A symmetric transfer is a tail call, which WebAssembly runs only with its tail-call
  // feature (missing in older phone browsers): the awaiting task is resumed by a plain call.
  template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept {
    if (std::coroutine_handle<> next = Finish(h)) next.resume();
  }
#else
  template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    std::coroutine_handle<> next = Finish(h);
    return next ? next : std::noop_coroutine();
  }
#endif
  void await_resume() noexcept {}

private:
  /// Marks the task done and frees it when its Task object is gone; returns its awaiter.
  template <class P> static std::coroutine_handle<> Finish(std::coroutine_handle<P> h) noexcept {
    PromiseBase& p = h.promise();
    p.done = true;
    std::coroutine_handle<> next = p.continuation;
    if (--p.refs == 0) {
      // The Task object is gone: nobody can await the outcome any more.
      if (p.error && !p.observed) ReportUnobservedFailure(p);
      h.destroy();
    }
    return next;
  }
};

template <class T> class Promise : public PromiseBase {
public:
  Task<T> get_return_object();
  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
  std::optional<T> value;
};

template <> class Promise<void> : public PromiseBase {
public:
  Task<void> get_return_object();
  std::suspend_never initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
};

} // namespace detail

template <class T> class Task {
public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Release();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  /// True when the handle names a task.
  bool IsValid() const { return static_cast<bool>(h_); }
  /// True once the task has returned or failed.
  bool IsCompleted() const { return h_ && h_.promise().done; }
  /// True once the task has failed (cancellation included).
  bool IsFaulted() const { return IsCompleted() && h_.promise().error; }
  /// True once the task has ended through cancellation.
  bool IsCanceled() const {
    if (!IsFaulted()) return false;
    try {
      std::rethrow_exception(h_.promise().error);
    } catch (const TaskCanceledError&) {
      return true;
    } catch (...) {
      return false;
    }
  }
  /// The result of a completed task; rethrows its failure. Call once.
  T Result() {
    assert(IsCompleted() && "Task::Result on a task that has not ended");
    return TakeResult(h_.promise());
  }
  /// Binds the task to `owner`: once it is destroyed the task is canceled at its next resumption.
  Task BindTo(Ref<Object> owner) && {
    if (h_) {
      h_.promise().owner = owner;
      h_.promise().bound = true;
    }
    return std::move(*this);
  }

  struct Awaiter {
    Handle h;
    const detail::PromiseBase* awaiting = nullptr;
    bool await_ready() const noexcept { return h.promise().done; }
    template <class P> void await_suspend(std::coroutine_handle<P> c) {
      awaiting = detail::PromiseOf(c);
      h.promise().continuation = c;
      h.promise().parent = awaiting;
    }
    T await_resume() {
      if (awaiting) awaiting->ThrowIfCanceled();
      return TakeResult(h.promise());
    }
  };
  Awaiter operator co_await() const& noexcept {
    assert(h_ && "awaiting an empty Task");
    return Awaiter{h_};
  }

  /// Lets go of the task: it runs on and frees itself when it ends (used by Forget).
  void Detach(std::string name) {
    if (!h_) return;
    h_.promise().name = std::move(name);
    Release();
  }

private:
  static T TakeResult(promise_type& p) {
    p.observed = true;
    if (p.error) std::rethrow_exception(p.error);
    if constexpr (!std::is_void_v<T>) return std::move(*p.value);
  }
  void Release() {
    if (!h_) return;
    detail::PromiseBase& p = h_.promise();
    if (--p.refs == 0) {
      if (p.error && !p.observed) detail::ReportUnobservedFailure(p);
      h_.destroy();
    }
    h_ = {};
  }
  Handle h_;
};

template <class T> Task<T> detail::Promise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> detail::Promise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

/// Starts nothing new: lets `task` run on without an awaiter. A failure inside it is logged
/// with `name`. With `owner` set, the task stops once that object is destroyed.
template <class T> void Forget(Task<T>&& task, std::string name, Ref<Object> owner = {}) {
  if (!(owner == Ref<Object>())) task = std::move(task).BindTo(owner);
  task.Detach(std::move(name));
}

namespace detail {
// The callable lives in this frame, so a lambda's captures outlive the task it starts.
template <class F> Task<void> RunCallable(F fn) {
  co_await fn();
}
} // namespace detail

/// Runs the task-returning callable `fn` (a lambda may capture) without awaiting it; see Forget.
template <class F> void StartTask(std::string name, F fn, Ref<Object> owner = {}) {
  Forget(detail::RunCallable(std::move(fn)), std::move(name), owner);
}

} // namespace engine
