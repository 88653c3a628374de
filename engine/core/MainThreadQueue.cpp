/*
 * Passes jobs from posting threads to the draining thread through one mutex-guarded list; Close
 * and Open switch whether posts are kept.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {
struct Job {
  std::weak_ptr<const void> target;
  std::function<void()> fn;
};

struct Queue {
  std::mutex mutex;
  std::vector<Job> jobs;
  bool open = true;
};

Queue& TheQueue() {
  static Queue q;
  return q;
}

// A process reset empties the queue and leaves it accepting posts.
[[maybe_unused]] const bool registered = ProcessState::Register("main-thread queue", [] {
  MainThreadQueue::Close();
  MainThreadQueue::Open();
});
} // namespace

void MainThreadQueue::Install(FrameLoop& loop) {
  loop.AddHook(FramePhase::MainThreadQueue, [] { Drain(); });
}

void MainThreadQueue::Post(std::weak_ptr<const void> target, std::function<void()> job) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  if (!q.open) return;
  q.jobs.push_back({std::move(target), std::move(job)});
}

void MainThreadQueue::Drain() {
  Queue& q = TheQueue();
  std::vector<Job> batch;
  {
    std::lock_guard lock(q.mutex);
    // Taking the whole list under the lock and running it after release lets a job call Post
    // without deadlocking on the non-recursive mutex.
    batch.swap(q.jobs);
  }
  // Targets die on the main thread only, so a target alive here stays alive through its job.
  for (Job& j : batch)
    if (!j.target.expired()) j.fn();
}

void MainThreadQueue::Close() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  // Flag and list change under one lock, so a concurrent Post is either cleared here or refused.
  q.open = false;
  q.jobs.clear();
}

void MainThreadQueue::Open() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.open = true;
}

size_t MainThreadQueue::Pending() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.jobs.size();
}

} // namespace engine
