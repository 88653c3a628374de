/*
 * Keeps one process-wide list of pending callbacks and runs the due ones when the frame loop
 * reaches its Timers phase. Scheduling stores an absolute due time on one of two clocks, and Tick
 * compares each entry with its own clock. The returned handle shares the action with the entry, so
 * disposing it empties the action and the entry is dropped unrun when due.
 */
#include "engine/reactive/MainLoopTimers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Entry {
  double due;
  uint64_t seq;
  bool gameClock; // due on Time::gameTime() rather than on main-loop time
  std::shared_ptr<std::function<void()>> action; // emptied when cancelled
};
struct Timers {
  std::vector<Entry> entries;
  uint64_t nextSeq = 1;
};
Timers& timers() {
  static Timers t;
  return t;
}

// Scheduling a timer links this file, and with it the reset.
[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "engine.MainLoopTimers", [] { MainLoopTimers::Clear(); }, ResetOrder::Timers);
} // namespace

void MainLoopTimers::Install(FrameLoop& loop) {
  loop.AddHook(FramePhase::Timers, [] { Tick(Time::time()); });
}

namespace {
DisposablePtr Add(double due, bool gameClock, std::function<void()> action) {
  auto a = std::make_shared<std::function<void()>>(std::move(action));
  Timers& t = timers();
  t.entries.push_back({due, t.nextSeq++, gameClock, a});
  std::weak_ptr<std::function<void()>> w = a;
  // The weak pointer lets a handle outlive its entry: after the timer has run or been cleared,
  // disposing finds nothing to empty.
  return Disposable::Create([w] {
    if (auto p = w.lock()) *p = nullptr;
  });
}
} // namespace

DisposablePtr MainLoopTimers::Schedule(double seconds, std::function<void()> action) {
  return Add(Time::time() + seconds, false, std::move(action));
}

DisposablePtr MainLoopTimers::ScheduleOnGameClock(double seconds, std::function<void()> action) {
  return Add(Time::gameTime() + seconds, true, std::move(action));
}

void MainLoopTimers::Tick(double now) {
  Timers& t = timers();
  std::vector<Entry> due;
  const double gameNow = Time::gameTime();
  // Entries still waiting go to the front. The tolerance absorbs rounding: 0.1 + 0.2 is slightly
  // above 0.3, yet is due at 0.3.
  auto it = std::partition(t.entries.begin(), t.entries.end(), [now, gameNow](const Entry& e) {
    return e.due > (e.gameClock ? gameNow : now) + 1e-9;
  });
  // Due entries leave the list before any runs, so a callback can schedule timers safely; even one
  // with zero delay waits for the next Tick.
  due.assign(std::make_move_iterator(it), std::make_move_iterator(t.entries.end()));
  t.entries.erase(it, t.entries.end());
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& e : due)
    if (*e.action) {
      // Moved out first, so a callback that disposes its own handle does not destroy itself while
      // running.
      auto fn = std::move(*e.action);
      *e.action = nullptr;
      fn();
    }
}

// Counts cancelled entries too, until their due time passes.
size_t MainLoopTimers::Pending() {
  return timers().entries.size();
}
void MainLoopTimers::Clear() {
  timers().entries.clear();
}

Observable<Unit> Timer(double seconds) {
  return Observable<Unit>([seconds](Observable<Unit>::Observer o) {
    return MainLoopTimers::Schedule(seconds, [o] { o(Unit{}); });
  });
}

} // namespace engine
