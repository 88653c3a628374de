#pragma once
// The main-loop scheduler of coroutine tasks. Nothing runs on another thread:
// a suspended task resumes only from
//   Tick()            frame phase 5: ended delays, next frames, wait-while / wait-until
//                     conditions, completed TaskCompletionSources, ended tweens;
//   TweenEngine::Tick also phase 5: a task awaiting a tween resumes right after the tween
//                     ended, in the same frame;
//   TickEndOfFrame()  frame phase 8: tasks waiting for the end of the frame, after the render
//                     phase and before destroyed objects are flushed.
// Awaiting a task that has already ended continues at once.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class PromiseBase;

/// Set by whoever completes an awaited operation (a tween, a completion source).
struct WaitSignal {
  bool fired = false;
};

enum class WaitKind { Time, Condition, Frame, EndOfFrame, Signal };

/// One suspended task and what it waits for.
struct Wait {
  WaitKind kind = WaitKind::Frame;
  std::coroutine_handle<> handle;
  const PromiseBase* promise = nullptr;        // for cancellation; null for foreign coroutines
  double due = 0;                              // Time: main-loop time to resume at
  uint64_t frame = 0;                          // Frame: resume in a frame after this one
  std::function<bool()> ready;                 // Condition: resume once it returns true
  std::shared_ptr<WaitSignal> signal;          // Signal: resume once fired
  std::shared_ptr<std::exception_ptr> failure; // Condition: set when `ready` threw
};
} // namespace detail

class TaskScheduler {
public:
  /// Resumes tasks whose wait has ended (frame phase 5).
  static void Tick();
  /// Resumes tasks waiting for the end of the frame (phase 8).
  static void TickEndOfFrame();

  /// Number of suspended tasks the scheduler holds (tests, debug panel).
  static size_t PendingCount();
  /// Drops every waiting task without resuming it (a fresh loop, tests). Their frames are leaked
  /// on purpose: destroying them could run code that expects the loop.
  static void Clear();

  /// Registers a suspended coroutine (used by the awaitables).
  static void Enqueue(detail::Wait wait);
  /// Resumes now the tasks whose signal has fired (the tween engine calls it at the end of its
  /// tick). Inside a scheduler pass it does nothing: that pass serves them before it returns.
  static void ResumeSignaled();
};

} // namespace engine
