/*
 * Checks the reactive types by recording what observers receive and comparing it with an exact
 * expected sequence. The plain tests push values by hand, so delivery is checked without a frame
 * loop. The fixture's tests need time or end-of-frame destruction, which they get by running fixed
 * frames on a loop with the main-thread queue and timers installed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reactive/Lifetime.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "tests/support/LoopWith.h"

using namespace engine;

namespace {

TEST(ReactiveTest, PropertyGivesCurrentValueThenOnlyChanges) {
  ReactiveProperty<int> coins(5);
  std::vector<int> seen;
  auto d = coins.ReadOnly().Subscribe([&](const int& v) { seen.push_back(v); });
  coins.SetValue(5);
  coins.SetValue(8);
  coins.SetValueAndForceNotify(8);
  d->Dispose();
  coins.SetValue(9);
  // The first 5 comes from subscribing; setting 5 again is silent, 8 is a change, the forced 8
  // repeats it, and 9 comes after the dispose.
  EXPECT_EQ(seen, (std::vector<int>{5, 8, 8}));

  std::vector<int> viaStream;
  // Subscribing would deliver the current 9 first; Skip(1) drops it, leaving only 10.
  auto d2 = coins.AsObservable().Skip(1).Subscribe([&](const int& v) { viaStream.push_back(v); });
  coins.SetValue(10);
  EXPECT_EQ(viaStream, (std::vector<int>{10}));
}

TEST(ReactiveTest, DistinctWhereAndFirst) {
  Subject<int> s;
  std::vector<int> distinct, even, first;
  auto a = s.AsObservable().DistinctUntilChanged().Subscribe(
      [&](const int& v) { distinct.push_back(v); });
  auto b =
      s.AsObservable().Where([](const int& v) { return v % 2 == 0; }).Subscribe([&](const int& v) {
        even.push_back(v);
      });
  auto c = s.AsObservable().First().Subscribe([&](const int& v) { first.push_back(v); });
  for (int v : {1, 1, 2, 2, 3, 2}) s.OnNext(v);
  // Only neighbours are compared, so the last 2 passes again because a 3 came between.
  EXPECT_EQ(distinct, (std::vector<int>{1, 2, 3, 2}));
  EXPECT_EQ(even, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(first, (std::vector<int>{1}));
  a->Dispose();
  b->Dispose();
  EXPECT_FALSE(s.HasObservers()); // First let go of its subscription by itself

  // First on a property: the current value arrives while subscribing and ends it at once.
  ReactiveProperty<int> p(4);
  std::vector<int> once;
  p.AsObservable().First().Subscribe([&](const int& v) { once.push_back(v); });
  p.SetValue(6);
  EXPECT_EQ(once, (std::vector<int>{4}));
}

TEST(ReactiveTest, SubjectToleratesSubscribeAndDisposeDuringOnNext) {
  Subject<int> s;
  std::vector<std::string> calls;
  DisposablePtr late, self, victim;
  // The lambda reads `self` by reference when called, so the handle must be assigned before the
  // first OnNext.
  self = s.Subscribe([&](const int& v) {
    calls.push_back("self " + std::to_string(v));
    self->Dispose();
  });
  auto adder = s.Subscribe([&](const int& v) {
    calls.push_back("adder " + std::to_string(v));
    // Subscribed in the middle of OnNext(1), `late` must not hear that 1. The check keeps the
    // second call from adding another observer.
    if (!late)
      late = s.Subscribe([&](const int& x) { calls.push_back("late " + std::to_string(x)); });
    victim->Dispose(); // a later observer disposed by an earlier one hears nothing more
  });
  victim = s.Subscribe([&](const int& v) { calls.push_back("victim " + std::to_string(v)); });
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "adder 1", "adder 2", "late 2"}));
}

class ReactiveLoopTest : public ::testing::Test {
protected:
  // The members below are constructed before SetUp runs, so this reset comes after the loop is
  // built.
  void SetUp() override { ProcessState::ResetAll(); }
  Scene scene;
  // Declared after `scene`, since members are initialised in order and the loop takes the scene.
  Zavik::TestSupport::LoopWith<&MainThreadQueue::Install, &MainLoopTimers::Install> loop{scene};
};

TEST_F(ReactiveLoopTest, TimerFiresOnceAfterItsTimeUnlessDisposed) {
  int fired = 0, cancelled = 0;
  auto d = Timer(0.1).Subscribe([&](const Unit&) { ++fired; });
  auto c = Timer(0.1).Subscribe([&](const Unit&) { ++cancelled; });
  // Five frames stop short of 0.1 s; the sixth, run below, reaches it.
  loop.RunFixedFrames(5);
  EXPECT_EQ(fired, 0);
  c->Dispose();
  loop.RunFixedFrames(1); // 0.1 s
  EXPECT_EQ(fired, 1);
  loop.RunFixedFrames(30);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(MainLoopTimers::Pending(), 0u);
}

TEST_F(ReactiveLoopTest, ResetAllDropsWaitingTimers) {
  int fired = 0;
  // Due well within the ten frames run below, so a timer that survived the reset would show in
  // `fired`.
  MainLoopTimers::Schedule(0.05, [&] { ++fired; });
  ProcessState::ResetAll();
  EXPECT_EQ(MainLoopTimers::Pending(), 0u);
  loop.RunFixedFrames(10);
  EXPECT_EQ(fired, 0);
}

TEST_F(ReactiveLoopTest, AddToDisposesAtTheFlushOfTheDestroyedObject) {
  Subject<int> s;
  GameObject* owner = scene.CreateGameObject("view");
  std::vector<int> seen;
  // No handle is kept here: the owner's destruction has to end the subscription.
  AddTo(s.Subscribe([&](const int& v) { seen.push_back(v); }), *owner);
  s.OnNext(1);
  Destroy(owner);
  s.OnNext(2); // destroyed objects live until the end of the frame
  loop.RunFixedFrames(1);
  s.OnNext(3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_FALSE(s.HasObservers());
}

} // namespace
