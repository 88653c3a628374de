#include "engine/services/ServiceThread.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

ServiceThread::ServiceThread(bool fixedClock) : fixed_(fixedClock) {
  if constexpr (kThreaded) thread_ = std::thread([this] { Loop(); });
}

ServiceThread::~ServiceThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (!thread_.joinable()) return;
  // The last owner may let go on this very thread (inside a job): it cannot wait for itself.
  if (OnServiceThread())
    thread_.detach();
  else
    thread_.join();
}

double ServiceThread::NowLocked() const {
  return fixed_ ? fixedNow_ : SteadySeconds();
}

double ServiceThread::Now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

bool ServiceThread::HasDueLocked() const {
  const double now = NowLocked();
  return std::any_of(entries_.begin(), entries_.end(),
                     [now](const Entry& e) { return e.due <= now; });
}

void ServiceThread::Schedule(double delaySeconds, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    entries_.push_back({NowLocked() + std::max(0.0, delaySeconds), nextSeq_++, std::move(job)});
  }
  wake_.notify_all();
}

void ServiceThread::AdvanceTo(double seconds) {
  if constexpr (!kThreaded) {
    if (fixed_) fixedNow_ = std::max(fixedNow_, seconds);
    RunDueHere();
    return;
  }
  std::unique_lock lock(mutex_);
  fixedNow_ = std::max(fixedNow_, seconds);
  wake_.notify_all();
  // Jobs scheduled by due jobs with no delay are due too: wait until none is left and the
  // thread rests.
  idle_.wait(lock, [this] { return stop_ || (!running_ && !HasDueLocked()); });
}

// Without a thread: every due job, in order, on the caller's thread (jobs that schedule
// further due jobs are followed by those too).
void ServiceThread::RunDueHere() {
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(mutex_);
      auto first =
          std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
          });
      if (stop_ || first == entries_.end() || first->due > NowLocked()) return;
      job = std::move(first->job);
      entries_.erase(first);
    }
    inJob_ = true;
    job();
    inJob_ = false;
  }
}

void ServiceThread::Loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    auto first =
        std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
          return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
    if (first == entries_.end() || first->due > NowLocked()) {
      idle_.notify_all();
      if (first == entries_.end() || fixed_)
        wake_.wait(lock);
      else
        wake_.wait_for(lock, std::chrono::duration<double>(first->due - NowLocked()));
      continue;
    }
    std::function<void()> job = std::move(first->job);
    entries_.erase(first);
    running_ = true;
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

} // namespace engine
