#include "engine/prefs/StoreSyncQueue.h"

#include <utility>

namespace engine {

StoreSyncQueue::StoreSyncQueue(StartFn start) : start_(std::move(start)) {}

void StoreSyncQueue::Request() {
  if (inFlight_) {
    queued_ = true;
    return;
  }
  Start();
}

void StoreSyncQueue::Start() {
  inFlight_ = true;
  start_([this](bool ok) { Done(ok); });
}

void StoreSyncQueue::Done(bool ok) {
  inFlight_ = false;
  ++finished_;
  if (!ok) ++failed_;
  // The copy that just ended may have read the store before the queued commits: one more
  // copy takes all of them.
  if (queued_) {
    queued_ = false;
    Start();
  }
}

} // namespace engine
