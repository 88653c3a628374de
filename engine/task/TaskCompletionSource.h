#pragma once
// TaskCompletionSource<T>: a promise that someone else fulfils later — a
// dialog's button, an ad network's callback. Copies share one state; any
// number of tasks may await it, and each gets a copy of the result.
//   TaskCompletionSource<PopupResult> tcs;
//   yesButton.OnClick([tcs] { tcs.TrySetResult(PopupResult::Yes); });
//   PopupResult r = co_await tcs;
// Awaiting tasks resume in the scheduler's next pass (see TaskScheduler), never inside
// TrySetResult.

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/reactive/Completion.h"
#include "engine/reactive/Unit.h"
#include "engine/task/Awaitables.h"

namespace engine {

template <class T = void> class TaskCompletionSource {
  using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;
  struct State; // named by Awaiter before its definition below

public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}

  /// Completes with `v`; false (and nothing changes) if already completed.
  template <class U = Stored>
  requires(!std::is_void_v<T>) bool TrySetResult(U&& v) const {
    if (IsCompleted()) return false;
    state_->value.emplace(std::forward<U>(v));
    Fire();
    return true;
  }
  /// Completes a void source; false if already completed.
  bool TrySetResult() const requires std::is_void_v<T> {
    if (IsCompleted()) return false;
    state_->value.emplace();
    Fire();
    return true;
  }
  /// Completes with a failure that awaiting tasks rethrow; false if already completed.
  bool TrySetException(std::exception_ptr e) const {
    if (IsCompleted()) return false;
    state_->error = std::move(e);
    Fire();
    return true;
  }
  /// Completes with TaskCanceledError; false if already completed.
  bool TrySetCanceled() const {
    return TrySetException(std::make_exception_ptr(TaskCanceledError()));
  }
  bool IsCompleted() const { return state_->value || state_->error; }

  struct Awaiter : detail::SignalAwaiter {
    std::shared_ptr<typename TaskCompletionSource::State> state;
    T await_resume() const {
      detail::SignalAwaiter::await_resume();
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return *state->value;
    }
  };
  Awaiter operator co_await() const {
    return Awaiter{engine::operator co_await(state_->done), state_};
  }
  /// The same as a Task (for APIs that hand out Task<T>).
  Task<T> AsTask() const { co_return co_await *this; }

private:
  struct State {
    std::optional<Stored> value;
    std::exception_ptr error;
    Completion done; // what awaiting tasks wait on
  };
  void Fire() const { state_->done.Complete(); }
  std::shared_ptr<State> state_;
};

} // namespace engine
