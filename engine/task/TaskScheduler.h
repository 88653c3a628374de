#pragma once
// The main-loop scheduler of coroutine tasks. Nothing runs on another thread:
// a suspended task resumes only from
//   Tick()            the frame's task phase: ended delays, next frames, wait-while / wait-until
//                     conditions, completions that happened (completion sources, tweens);
//   ResumeSignaled()  the end of the tween phase: a task awaiting a tween resumes right after the
//                     tween ended, in the same frame;
//   TickEndOfFrame()  the end-of-frame task phase: tasks waiting for the end of the frame, after
//                     the render phase and before destroyed objects are flushed.
// Awaiting a task that has already ended continues at once.

#include "engine/task/Coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "engine/reactive/Completion.h"

namespace engine {

class FrameLoop;

namespace detail {
class PromiseBase;

enum class WaitKind { Time, Condition, Frame, EndOfFrame, Signal };

/// One suspended task and what it waits for.
struct Wait {
  WaitKind kind = WaitKind::Frame;
  std::coroutine_handle<> handle;
  const PromiseBase* promise = nullptr;        // for cancellation; null for foreign coroutines
  double due = 0;                              // Time: main-loop time to resume at
  uint64_t frame = 0;                          // Frame: resume in a frame after this one
  std::function<bool()> ready;                 // Condition: resume once it returns true
  std::optional<Completion> completion;        // Signal: resume once it has happened
  std::shared_ptr<std::exception_ptr> failure; // Condition: set when `ready` threw
};
} // namespace detail

class TaskScheduler {
public:
  /// Hooks the scheduler into the Tasks, TweenWaiters and EndOfFrameTasks phases of `loop`
  /// (the runtime's set-up calls it; a test calls it for a loop of its own). Once per loop:
  /// calling it again would resume tasks twice.
  static void Install(FrameLoop& loop);
  /// Resumes tasks whose wait has ended (the task phase).
  static void Tick();
  /// Resumes tasks waiting for the end of the frame (the end-of-frame task phase).
  static void TickEndOfFrame();

  /// Number of suspended tasks the scheduler holds (tests, debug panel).
  static size_t PendingCount();
  /// Drops every waiting task without resuming it (a fresh loop, tests). Their frames are leaked
  /// on purpose: destroying them could run code that expects the loop.
  static void Clear();

  /// Registers a suspended coroutine (used by the awaitables).
  static void Enqueue(detail::Wait wait);
  /// Resumes now the tasks whose completion has happened (the loop calls it once every tween has
  /// advanced). Inside a scheduler pass it does nothing: that pass serves them before it returns.
  static void ResumeSignaled();
};

} // namespace engine
