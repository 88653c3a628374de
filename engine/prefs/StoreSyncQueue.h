#pragma once
// StoreSyncQueue: orders the copies of the preference store to slower,
// asynchronous storage (the page build's IndexedDB). At most one copy runs at
// a time; requests made while one runs fold into exactly one more, started
// when it ends, so that the last commit always reaches the storage without a
// copy per commit.

#include <functional>

namespace engine {

class StoreSyncQueue {
public:
  /// Starts one copy; the copy calls `done(ok)` once it has ended (later, or at once).
  using StartFn = std::function<void(std::function<void(bool ok)> done)>;

  explicit StoreSyncQueue(StartFn start);

  /// Asks for a copy of everything committed so far: starts one now, or, while one runs,
  /// queues one to start when it ends.
  void Request();

  /// A copy is running.
  bool inFlight() const { return inFlight_; }
  /// A copy waits for the running one to end.
  bool queued() const { return queued_; }
  /// Copies that have ended, and how many of them failed.
  int finished() const { return finished_; }
  int failed() const { return failed_; }

private:
  void Start();
  void Done(bool ok);

  StartFn start_;
  bool inFlight_ = false;
  bool queued_ = false;
  int finished_ = 0;
  int failed_ = 0;
};

} // namespace engine
