#pragma once
// ServiceThread: the thread a local service delivers its callbacks on, as the
// platform's SDKs do. Jobs are scheduled for a time on the service's clock:
// the wall clock, or — in reproducible runs — a fixed clock that the main loop
// advances once a frame (AdvanceTo), waiting until every job that fell due has
// run, so the same seeded run delivers in the same frames every time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ServiceThread {
public:
  /// `fixedClock`: time is what AdvanceTo says (seconds); else seconds of the steady clock.
  explicit ServiceThread(bool fixedClock);
  /// Stops the thread; jobs not yet run are dropped.
  ~ServiceThread();
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;

  /// Runs `job` on the service thread `delaySeconds` from now on the service clock. Any thread.
  void Schedule(double delaySeconds, std::function<void()> job);
  /// Fixed clock only: moves the clock to `seconds` and returns once every due job has run.
  void AdvanceTo(double seconds);
  /// Seconds on the service clock.
  double Now() const;
  bool fixedClock() const { return fixed_; }
  /// True when this build delivers on a thread of its own (false: AdvanceTo runs the jobs).
  static constexpr bool kThreaded =
#ifdef __EMSCRIPTEN__
      false;
#else
      true;
#endif
  /// True when called on the service thread itself (without threads: inside a job).
  bool OnServiceThread() const {
    if constexpr (!kThreaded) return inJob_;
    return std::this_thread::get_id() == thread_.get_id();
  }

private:
  struct Entry {
    double due;
    uint64_t seq;
    std::function<void()> job;
  };
  void Loop();
  void RunDueHere();
  double NowLocked() const;
  bool HasDueLocked() const;

  const bool fixed_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Entry> entries_;
  double fixedNow_ = 0;
  uint64_t nextSeq_ = 0;
  bool running_ = false;
  bool stop_ = false;
  bool inJob_ = false;
  std::thread thread_;
};

} // namespace engine
