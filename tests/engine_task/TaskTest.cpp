/*
 * Checks how coroutine tasks advance with the frame loop: in which frame, and at which point of
 * it, a waiting task goes on, and what becomes of failures, resets and destroyed owners. A task's
 * body runs at once up to its first unfinished wait; after that it needs the loop to run frames.
 * Mark writes events with their frame number into a shared log, which many of the tests compare
 * with the exact expected order. The fixture resets the process state and empties the log before
 * each test, so frame counts start from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reactive/Completion.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LoopWith.h"

using namespace engine;

namespace {
// Global because free coroutines and Recorder write to it as well as the tests. It outlives each
// test, so SetUp has to clear it.
std::vector<std::string> g_log;

// Adds the frame number, as in "resumed@6", so comparing the strings checks both the order and the
// frame.
void Mark(const std::string& what) {
  g_log.push_back(what + "@" + std::to_string(Time::frameCount()));
}

class Recorder : public Component {
public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  void Update() override {
    // Logged before the hook runs, so whatever onUpdate sets off comes after "update" in the log.
    Mark("update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
  void OnDestroy() override { Mark("destroy"); }
};

class TaskTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProcessState::ResetAll();
    g_log.clear();
    // Keeps error lines only. The listener captures this fixture, so it has to come off in
    // TearDown, before the fixture is destroyed.
    Log::SetListener([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    Log::SetListener(nullptr);
    ProcessState::ResetAll();
  }
  // Declared before loop, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  Scene scene;
  Zavik::TestSupport::LoopWith<&MainThreadQueue::Install, &MainLoopTimers::Install,
                               &TaskScheduler::Install, &TweenEngine::Install>
      loop{scene};
  std::vector<std::string> errors;
};

Task<void> WaitThenMark(int ms) {
  co_await Delay(ms);
  Mark("resumed");
}

TEST_F(TaskTest, DelayResumesInSchedulerPhaseOfFrameWhereTimeHasPassed) {
  scene.CreateGameObject("r")->AddComponent<Recorder>();
  Task<void> t = WaitThenMark(100); // at time 0: 0.1 s is six 1/60 s frames
  loop.RunFixedFrames(5);
  EXPECT_FALSE(t.IsCompleted());
  // Drops the update marks of frames 1 to 5, leaving frame 6 alone to compare; there the task
  // resumes after Update.
  g_log.clear();
  loop.RunFixedFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"update@6", "resumed@6"}));
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, WaitWhileAndNextFrame) {
  bool busy = false;
  // The captures live in the lambda object, not in the coroutine's frame, so waiter must outlive
  // the task it starts.
  auto waiter = [&]() -> Task<int> {
    co_await WaitWhile([&] { return busy; }); // false now: goes on at once
    Mark("passed");
    busy = true;
    co_await WaitWhile([&] { return busy; });
    Mark("released");
    co_await NextFrame();
    Mark("next");
    co_return 7;
  };
  Task<int> t = waiter();
  EXPECT_EQ(g_log, (std::vector<std::string>{"passed@0"}));
  loop.RunFixedFrames(3);
  // Frames 1 to 3 found busy true. Cleared between frames, it is seen in frame 4, and NextFrame
  // then holds the task until frame 5.
  busy = false;
  loop.RunFixedFrames(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"passed@0", "released@4", "next@5"}));
  EXPECT_EQ(t.Result(), 7);
}

TEST_F(TaskTest, EndOfFrameComesAfterRenderAndBeforeTheFlush) {
  auto* rec = scene.CreateGameObject("r")->AddComponent<Recorder>();
  loop.AddHook(FramePhase::Render, [] { Mark("render"); });
  loop.RunFixedFrames(1);
  g_log.clear();
  rec->onUpdate = [rec] {
    rec->onUpdate = nullptr;
    Destroy(&rec->gameObject());
    StartTask("eof", []() -> Task<void> {
      co_await WaitForEndOfFrame();
      Mark("eof");
    });
  };
  loop.RunFixedFrames(1);
  // Destroy was asked for during Update, yet OnDestroy marks last: the object lives until the
  // flush that follows the end-of-frame tasks.
  EXPECT_EQ(g_log, (std::vector<std::string>{"update@2", "render@2", "eof@2", "destroy@2"}));
}

// With early set, the exception comes before the first wait, so the task has already failed when
// the call returns. Otherwise it fails after 10 ms, less than one 1/60 s frame.
Task<int> Fails(bool early) {
  if (early) throw std::runtime_error("broke at once");
  co_await Delay(10);
  throw std::runtime_error("broke later");
}

TEST_F(TaskTest, FailureOfForgottenTaskIsLoggedWithItsName) {
  // This task is still in its delay when the next one fails, so BuyItemProcess is errors[0]
  // although it is forgotten second.
  Forget(Fails(false), "PlayClearStaging");
  Forget(Fails(true), "BuyItemProcess");
  EXPECT_EQ(errors.size(), 1u);
  loop.RunFixedFrames(2);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("BuyItemProcess"), std::string::npos);
  EXPECT_NE(errors[0].find("broke at once"), std::string::npos);
  EXPECT_NE(errors[1].find("PlayClearStaging"), std::string::npos);
  EXPECT_NE(errors[1].find("broke later"), std::string::npos);
}

TEST_F(TaskTest, AwaitingFailedTaskRethrowsToTheAwaiter) {
  std::string caught;
  auto outer = [&]() -> Task<void> {
    try {
      co_await Fails(false);
    } catch (const std::exception& e) {
      caught = e.what();
    }
  };
  Forget(outer(), "outer");
  loop.RunFixedFrames(2);
  EXPECT_EQ(caught, "broke later");
  EXPECT_TRUE(errors.empty()); // observed, so not logged
}

TEST_F(TaskTest, AwaitingTweenResumesInTheFrameItEnds) {
  float v = 0;
  GameObject* go = scene.CreateGameObject("coin");
  auto run = [&]() -> Task<void> {
    co_await tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.25f);
    Mark("tween " + std::to_string(v));
    Tween killed = tween::To([&] { return v; }, [&](float x) { v = x; }, 5, 1.0f);
    // The lambda holds a copy of the Tween, but a Tween is a handle: killing the copy ends the
    // wait on the original.
    StartTask("killer", [killed]() -> Task<void> {
      co_await Delay(100);
      killed.Kill();
    });
    co_await killed;
    Mark("killed");
    Tween lost = tween::LocalMove(&go->transform(), {1, 1, 1}, 1.0f);
    Destroy(go);
    co_await lost;
    Mark("lost");
  };
  Task<void> t = run();
  loop.RunFixedFrames(30);
  // 0.25 s is 15 frames. The kill comes 100 ms, or six frames, later: 15 + 6 = 21. The last tween
  // loses its target in frame 21 and releases its task in frame 22 instead of running for its full
  // second.
  EXPECT_EQ(g_log, (std::vector<std::string>{"tween 1.000000@15", "killed@21", "lost@22"}));
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, CompletionSourceResumesAwaitersInTheNextSchedulerPhase) {
  TaskCompletionSource<int> tcs;
  std::vector<int> got;
  auto waiter = [&]() -> Task<void> { got.push_back(co_await tcs); };
  Task<void> a = waiter(), b = waiter();
  loop.RunFixedFrames(2);
  EXPECT_TRUE(tcs.TrySetResult(7));
  // The first result stands: a second one is refused, and both waiters later receive 7.
  EXPECT_FALSE(tcs.TrySetResult(8));
  EXPECT_TRUE(got.empty()); // never inside TrySetResult
  loop.RunFixedFrames(1);
  EXPECT_EQ(got, (std::vector<int>{7, 7}));
  Task<int> late = tcs.AsTask(); // already completed: no wait
  EXPECT_TRUE(late.IsCompleted());
  EXPECT_EQ(late.Result(), 7);

  TaskCompletionSource<> failing;
  auto waitVoid = [&]() -> Task<void> { co_await failing; };
  Task<void> c = waitVoid();
  failing.TrySetException(std::make_exception_ptr(std::runtime_error("ad failed")));
  loop.RunFixedFrames(1);
  ASSERT_TRUE(c.IsFaulted());
  EXPECT_THROW(c.Result(), std::runtime_error);
}

TEST_F(TaskTest, AwaitedCompletionResumesAtTheSchedulersNextPass) {
  Completion done;
  auto waiter = [&]() -> Task<void> {
    co_await done;
    Mark("resumed");
  };
  Task<void> t = waiter();
  loop.RunFixedFrames(2);
  done.Complete();
  EXPECT_TRUE(g_log.empty()); // never inside Complete
  loop.RunFixedFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"resumed@3"}));
  Task<void> late = waiter(); // already happened: no wait
  EXPECT_TRUE(late.IsCompleted());
}

enum class CompletedIn { Update, TweenCallback, LateUpdate, Render, EndOfFrame };

struct PassCase {
  CompletedIn where;
  std::vector<std::string> frame; // what frame 2 (and the start of frame 3) shows
};

// Two scheduler passes show in these cases: one between the tweens and LateUpdate, one between
// Render and the EndOfFrame hook. A completion waits for the next pass, so one made in LateUpdate
// resumes its task after Render, while one made in the EndOfFrame hook has missed both and resumes
// it in frame 3, after Update.
TEST_F(TaskTest, WhereACompletionHappensDecidesWhichPassResumesItsTasks) {
  const PassCase cases[] = {
      {CompletedIn::Update, {"update@2", "done@2", "resumed@2", "late@2", "render@2", "end@2"}},
      {CompletedIn::TweenCallback,
       {"update@2", "done@2", "resumed@2", "late@2", "render@2", "end@2"}},
      {CompletedIn::LateUpdate, {"update@2", "late@2", "done@2", "render@2", "resumed@2", "end@2"}},
      {CompletedIn::Render, {"update@2", "late@2", "render@2", "done@2", "resumed@2", "end@2"}},
      {CompletedIn::EndOfFrame,
       {"update@2", "late@2", "render@2", "end@2", "done@2", "update@3", "resumed@3"}},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.where));
    Scene scene;
    Zavik::TestSupport::LoopWith<&MainThreadQueue::Install, &MainLoopTimers::Install,
                                 &TaskScheduler::Install, &TweenEngine::Install>
        loop{scene};
    // Puts the frame count back to 0 for each case; without it, complete would not meet frame 2
    // again.
    ProcessState::ResetAll();
    Completion done;
    auto complete = [&done, where = c.where](CompletedIn now) {
      // The hooks call this in each frame, but only the case's own place in frame 2 gets through,
      // so done completes once.
      if (now != where || Time::frameCount() != 2) return;
      Mark("done");
      done.Complete();
    };
    auto* rec = scene.CreateGameObject("r")->AddComponent<Recorder>();
    rec->onUpdate = [&] { complete(CompletedIn::Update); };
    rec->onLateUpdate = [&] {
      Mark("late");
      complete(CompletedIn::LateUpdate);
    };
    loop.AddHook(FramePhase::Render, [&] {
      Mark("render");
      complete(CompletedIn::Render);
    });
    loop.AddHook(FramePhase::EndOfFrame, [&] {
      Mark("end");
      complete(CompletedIn::EndOfFrame);
    });
    StartTask("waiter", [&]() -> Task<void> {
      co_await done;
      Mark("resumed");
    });
    loop.RunFixedFrames(1);
    // Made after frame 1's tick, a tween without duration ends in frame 2's.
    tween::Float(0, 1, 0, [](float) {}).OnComplete([&] { complete(CompletedIn::TweenCallback); });
    g_log.clear();
    loop.RunFixedFrames(2);
    // Frame 3 runs to its end and logs more than the cases list, so the tail is cut off. The min
    // leaves a log that is too short as it is, where resize would pad it with empty strings.
    g_log.resize(std::min(g_log.size(), c.frame.size()));
    EXPECT_EQ(g_log, c.frame);
  }
}

TEST_F(TaskTest, ResetAllDropsWaitingTasks) {
  Task<void> t = WaitThenMark(50);
  EXPECT_EQ(TaskScheduler::PendingCount(), 1u);
  ProcessState::ResetAll();
  EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
  // Ten frames go well past the 50 ms, so a task that was still waiting would have left its mark.
  loop.RunFixedFrames(10);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(TaskTest, TaskBoundToObjectStopsWhenItIsDestroyed) {
  GameObject* popup = scene.CreateGameObject("popup");
  TaskCompletionSource<> never;
  auto inner = [&]() -> Task<void> {
    co_await never;
    Mark("inner");
  };
  auto outer = [&]() -> Task<void> {
    co_await Delay(50);
    Mark("step");
    co_await inner();
    Mark("after");
  };
  StartTask("popup sequence", outer, popup);
  loop.RunFixedFrames(4);
  EXPECT_EQ(g_log, (std::vector<std::string>{"step@3"}));
  Destroy(popup);
  loop.RunFixedFrames(2);
  // The awaited result arrives after the owner is gone and resumes neither coroutine: stopping
  // outer also stopped inner, which it was awaiting.
  never.TrySetResult();
  loop.RunFixedFrames(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"step@3"}));
  EXPECT_TRUE(errors.empty()); // cancellation is not a failure
  EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

Routine Nested(std::vector<std::string>& out) {
  out.push_back("nested " + std::to_string(Time::frameCount()));
  co_yield nullptr;
  out.push_back("nested " + std::to_string(Time::frameCount()));
}

// Yielding nullptr waits for the next frame, yielding a routine runs that one to its end first,
// and yielding a predicate waits until it returns true. The references are kept across the waits,
// so out and ready must outlive the routine.
Routine Steps(std::vector<std::string>& out, const bool& ready) {
  out.push_back("a " + std::to_string(Time::frameCount()));
  co_yield nullptr;
  out.push_back("b " + std::to_string(Time::frameCount()));
  co_yield Nested(out);
  co_yield [&ready] { return ready; };
  out.push_back("c " + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, StepwiseRoutinesRunOneStepPerFrameAsTasks) {
  std::vector<std::string> out;
  bool ready = false;
  Task<void> t = RunRoutine(Steps(out, ready));
  loop.RunFixedFrames(4);
  ready = true;
  loop.RunFixedFrames(1);
  // The first step runs inside RunRoutine, in frame 0. Nested starts in the same frame as "b", 1,
  // and ends in 2; the predicate then holds "c" back until frame 5, the first to see ready set.
  EXPECT_EQ(out, (std::vector<std::string>{"a 0", "b 1", "nested 1", "nested 2", "c 5"}));
  EXPECT_TRUE(t.IsCompleted());

  int calls = 0;
  Task<void> s = RunStepwise([&] { return ++calls == 3; });
  loop.RunFixedFrames(5);
  // Once the function has returned true it is not called again, though the loop has frames left to
  // run.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(s.IsCompleted());
}

} // namespace
