/*
 * Plays the part of a store's review service: Request and Launch each return a pending
 * ReviewOperation at once and schedule a job that settles it after the latency. A launch that
 * shows the dialog is not completed by its job but parked in dialog_, until Answer takes it out
 * and schedules its completion. Callers poll the operation, whose fields have a mutex of their
 * own, separate from the service's.
 */
#include "engine/services/ReviewService.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::mutex g_currentMutex;
std::shared_ptr<ReviewService> g_current;

[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("review service", [] { ReviewService::Install(nullptr); });
} // namespace

void ReviewService::InstallPump(FrameLoop& loop) {
  loop.AddHook(FramePhase::ServicePump, [] {
    if (auto s = Current()) s->Pump(double(Time::frameCount()) * Time::fixedDeltaTime());
  });
}

bool ReviewOperation::IsDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

int ReviewOperation::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

std::optional<ReviewInfo> ReviewOperation::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

void ReviewOperation::Complete(int error, std::optional<ReviewInfo> info) {
  std::lock_guard lock(mutex_);
  // The first result stands, so a reader who has seen IsDone return true never sees the error or
  // the info change.
  if (done_) return;
  done_ = true;
  error_ = error;
  info_ = std::move(info);
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
  return service_->Request();
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  return service_->Launch(info);
}

ReviewService::ReviewService(ReviewServiceOptions options)
    : options_(options), thread_(options.fixedClock) {}

std::shared_ptr<ReviewService> ReviewService::Create(ReviewServiceOptions options) {
  return std::shared_ptr<ReviewService>(new ReviewService(options));
}

std::shared_ptr<ReviewService> ReviewService::Current() {
  std::lock_guard lock(g_currentMutex);
  return g_current;
}

void ReviewService::Install(std::shared_ptr<ReviewService> service) {
  // Declared before the lock and so destroyed after it: the old service, whose destructor may join
  // its thread, goes once g_currentMutex is free.
  std::shared_ptr<ReviewService> old;
  std::lock_guard lock(g_currentMutex);
  old = std::exchange(g_current, std::move(service));
}

int ReviewService::ManagersCreated() const {
  std::lock_guard lock(mutex_);
  return managers_;
}

std::shared_ptr<ReviewManager> ReviewService::CreateManager() {
  {
    std::lock_guard lock(mutex_);
    ++managers_;
  }
  // The manager shares ownership, so the service lives at least as long as any manager made from
  // it.
  return std::make_shared<ReviewManager>(shared_from_this());
}

std::shared_ptr<ReviewOperation> ReviewService::Request() {
  auto op = std::make_shared<ReviewOperation>();
  const bool refuse = options_.mode == ReviewMode::Refuse;
  // The job shares ownership of the operation and needs nothing from the service, so it can
  // complete even if the caller has dropped its pointer.
  thread_.Schedule(options_.latencyMs / 1000.0, [op, refuse] {
    if (refuse)
      op->Complete(kErrorNoStore);
    else
      op->Complete(0, ReviewInfo{"local-review"});
  });
  return op;
}

std::shared_ptr<ReviewOperation> ReviewService::Launch(const ReviewInfo&) {
  auto op = std::make_shared<ReviewOperation>();
  // Weak, because the service owns the thread that stores this job; a strong pointer would let a
  // pending job keep its own service alive.
  std::weak_ptr<ReviewService> self = weak_from_this();
  const bool quota = options_.mode == ReviewMode::Quota;
  thread_.Schedule(options_.latencyMs / 1000.0, [op, self, quota] {
    auto s = self.lock();
    if (!s || quota) return op->Complete(0); // over the quota: done, and nothing shown
    std::lock_guard lock(s->mutex_);
    // Left pending on purpose: a non-null dialog_ is what DialogShowing reports and what Answer
    // completes.
    s->dialog_ = op;
  });
  return op;
}

bool ReviewService::DialogShowing() const {
  std::lock_guard lock(mutex_);
  return dialog_ != nullptr;
}

bool ReviewService::Answer(int stars) {
  std::shared_ptr<ReviewOperation> op;
  {
    std::lock_guard lock(mutex_);
    if (!dialog_) return false;
    // Taken out under the lock, so a second press finds no dialog and returns false instead of
    // answering the same launch twice.
    op = std::exchange(dialog_, nullptr);
    lastAnswer_ = stars;
  }
  // Answered on the main thread (the dialog's buttons), where the log may be written.
  Log::Info(stars > 0 ? "Review service: rated " + std::to_string(stars) + " of 5"
                      : std::string("Review service: not now"));
  // The store reports the launch as done whatever the player chose.
  thread_.Schedule(0, [op] { op->Complete(0); });
  return true;
}

int ReviewService::LastAnswer() const {
  std::lock_guard lock(mutex_);
  return lastAnswer_;
}

// Must not be called with mutex_ held, as it waits for due jobs and the one from Launch locks it.
void ReviewService::Pump(double seconds) {
  // Without a thread of their own the jobs run here, on either clock.
  if (thread_.fixedClock() || !ServiceThread::kThreaded) thread_.AdvanceTo(seconds);
}

} // namespace engine
