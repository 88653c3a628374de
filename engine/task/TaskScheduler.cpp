#include "engine/task/TaskScheduler.h"

#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"

namespace engine {
namespace {
struct Queues {
  std::vector<detail::Wait> waits;      // resumed in the task phase
  std::vector<detail::Wait> endOfFrame; // resumed in the end-of-frame task phase
  int resuming = 0;                     // depth of scheduler passes on the stack
};
Queues& queues() {
  static Queues q;
  return q;
}

// Any awaited wait links this file, and with it the reset.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "engine.TaskScheduler", [] { TaskScheduler::Clear(); }, ResetOrder::Tasks);

// Rounding of summed frame times must not cost a frame: 0.4 s of 1/60 s frames ends on the
// 24th frame even if the sum lands a hair below 0.4.
constexpr double kTimeSlack = 1e-6;

bool Canceled(const detail::Wait& w) {
  return w.promise && w.promise->IsCanceled();
}

bool Signaled(const detail::Wait& w) {
  return w.kind == detail::WaitKind::Signal && w.completion->IsCompleted();
}

bool Ready(const detail::Wait& w) {
  switch (w.kind) {
  case detail::WaitKind::Time:
    return Time::time() >= w.due - kTimeSlack;
  case detail::WaitKind::Frame:
    return Time::frameCount() > w.frame;
  case detail::WaitKind::Condition:
    return w.ready();
  case detail::WaitKind::Signal:
    return w.completion->IsCompleted();
  case detail::WaitKind::EndOfFrame:
    return true;
  }
  return true;
}

// A condition that throws resumes its task, which then rethrows the failure.
bool ReadyOrFailed(const detail::Wait& w) {
  if (w.kind != detail::WaitKind::Condition) return Ready(w);
  try {
    return Ready(w);
  } catch (...) {
    if (w.failure) *w.failure = std::current_exception();
    return true;
  }
}

// Resumes every wait whose completion happened (or that was canceled); a resumed task may complete
// further ones, which are served in the following rounds. The bound stops two tasks that keep
// waking each other.
void DrainSignaled() {
  Queues& q = queues();
  for (int round = 0; round < 64; ++round) {
    std::vector<detail::Wait> fire, keep;
    for (auto& w : q.waits) (Signaled(w) || Canceled(w) ? fire : keep).push_back(std::move(w));
    q.waits = std::move(keep);
    if (fire.empty()) return;
    for (auto& w : fire) w.handle.resume();
  }
}

struct ResumingScope {
  ResumingScope() { ++queues().resuming; }
  ~ResumingScope() { --queues().resuming; }
};
} // namespace

void TaskScheduler::Install(FrameLoop& loop) {
  loop.AddHook(FramePhase::Tasks, [] { Tick(); });
  // Tasks awaiting a tween that ended (or a completion its callbacks brought about) go on in
  // the phase the tween ended in.
  loop.AddHook(FramePhase::TweenWaiters, [] { ResumeSignaled(); });
  loop.AddHook(FramePhase::EndOfFrameTasks, [] { TickEndOfFrame(); });
}

void TaskScheduler::Enqueue(detail::Wait wait) {
  Queues& q = queues();
  (wait.kind == detail::WaitKind::EndOfFrame ? q.endOfFrame : q.waits).push_back(std::move(wait));
}

void TaskScheduler::Tick() {
  Queues& q = queues();
  ResumingScope scope;
  // Only waits registered before this pass are looked at: a task that waits again while being
  // resumed here is looked at in the next frame.
  std::vector<detail::Wait> current = std::move(q.waits);
  q.waits.clear();
  std::vector<detail::Wait> kept;
  for (auto& w : current) {
    if (Canceled(w) || ReadyOrFailed(w))
      w.handle.resume();
    else
      kept.push_back(std::move(w));
  }
  for (auto& w : q.waits) kept.push_back(std::move(w));
  q.waits = std::move(kept);
  DrainSignaled();
}

void TaskScheduler::TickEndOfFrame() {
  Queues& q = queues();
  ResumingScope scope;
  std::vector<detail::Wait> current = std::move(q.endOfFrame);
  q.endOfFrame.clear();
  for (auto& w : current) w.handle.resume();
  DrainSignaled();
}

void TaskScheduler::ResumeSignaled() {
  if (queues().resuming > 0) return; // the pass on the stack drains them when it is done
  ResumingScope scope;
  DrainSignaled();
}

size_t TaskScheduler::PendingCount() {
  return queues().waits.size() + queues().endOfFrame.size();
}

void TaskScheduler::Clear() {
  queues().waits.clear();
  queues().endOfFrame.clear();
}

} // namespace engine
