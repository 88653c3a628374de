#pragma once
// MainThreadQueue: the one way for another thread to reach game state. A post
// names a target by a weak reference; the frame loop drains the queue once a
// frame (before the timers), and runs each job only if its target is still
// alive then. Once the runtime has gone (Close), posts are dropped at once.
//   auto alive = std::make_shared<int>(0);
//   MainThreadQueue::Post(alive, [this] { OnLoaded(); }); // any thread

#include <functional>
#include <memory>

namespace engine {

class FrameLoop;

class MainThreadQueue {
public:
  /// Queues `job` for the next drain; it runs there only if `target` is still alive. Any thread.
  static void Post(std::weak_ptr<const void> target, std::function<void()> job);
  /// Hooks Drain into the MainThreadQueue phase of `loop` (the runtime's set-up calls it; a test
  /// calls it for a loop of its own).
  static void Install(FrameLoop& loop);
  /// Runs the jobs queued so far, in posting order (jobs they post wait for the next drain).
  /// Main thread only; the frame loop calls it once a frame.
  static void Drain();
  /// The runtime is going: drops the queue and every later post until Open.
  static void Close();
  /// Accepts posts again (a fresh runtime; the process reset calls it).
  static void Open();
  /// Jobs waiting for the next drain.
  static size_t Pending();
};

} // namespace engine
