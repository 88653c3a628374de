// The broker's delivery order, copy-on-change lists, re-entrancy and handle disposal rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ObjectDisposedError.h"
#include "common/ReusableMessageBroker.h"

using namespace Zavik::Common;

namespace {

struct Ping {
  int value = 0;
};
struct Other {};
struct DerivedPing : Ping {};

struct Receiver {
  std::vector<int>* seen;
  int id;
  void On(Ping&) { seen->push_back(id); }
};

} // namespace

TEST(ReusableMessageBroker, DeliversToHandlersOfExactlyTheTypeInSubscriptionOrder) {
  ReusableMessageBroker broker;
  std::vector<std::string> calls;
  Ping p;
  broker.Publish(p); // nobody subscribed: nothing happens
  auto a = broker.Subscribe<Ping>([&](Ping&) { calls.push_back("a"); });
  auto b = broker.Subscribe<Ping>([&](Ping&) { calls.push_back("b"); });
  auto o = broker.Subscribe<Other>([&](Other&) { calls.push_back("other"); });
  DerivedPing d;
  broker.Publish(d); // keyed by the named type: DerivedPing has no handlers
  broker.Publish(p);
  broker.Publish(p);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST(ReusableMessageBroker, EqualHandlersAreRemovedOnePerHandleLastFirst) {
  ReusableMessageBroker broker;
  std::vector<int> seen;
  Receiver r1{&seen, 1}, r2{&seen, 2};
  auto h1 = broker.Subscribe<Ping>(Handler<Ping>::Bind<&Receiver::On>(&r1));
  auto h2 = broker.Subscribe<Ping>(Handler<Ping>::Bind<&Receiver::On>(&r2));
  auto h3 = broker.Subscribe<Ping>(Handler<Ping>::Bind<&Receiver::On>(&r1));
  Ping p;
  broker.Publish(p);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));

  // Disposing the first handle removes the last handler equal to its own (r1's second
  // subscription), not the one it made: handles remove by equality, searching from the end.
  h1->Dispose();
  h1->Dispose(); // idempotent
  seen.clear();
  broker.Publish(p);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));

  // A copied lambda handler is the same handler; a separately made one is not.
  int count = 0;
  Handler<Ping> lambda = [&](Ping&) { ++count; };
  auto l1 = broker.Subscribe<Ping>(lambda);
  auto l2 = broker.Subscribe<Ping>(lambda);
  broker.Publish(p);
  EXPECT_EQ(count, 2);
  l1->Dispose();
  broker.Publish(p);
  EXPECT_EQ(count, 3);
}

TEST(ReusableMessageBroker, PublicationWalksTheListItReadAtItsStart) {
  ReusableMessageBroker broker;
  std::vector<std::string> calls;
  engine::DisposablePtr self, second, late;
  self = broker.Subscribe<Ping>([&](Ping&) {
    calls.push_back("self");
    self->Dispose(); // its own handle, mid-publication
    second->Dispose();
    if (!late) late = broker.Subscribe<Ping>([&](Ping&) { calls.push_back("late"); });
  });
  second = broker.Subscribe<Ping>([&](Ping&) { calls.push_back("second"); });
  auto third = broker.Subscribe<Ping>([&](Ping&) { calls.push_back("third"); });
  Ping p;
  broker.Publish(p);
  // Removed handlers not yet reached still run; the new one waits for the next publication.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "second", "third"}));
  calls.clear();
  broker.Publish(p);
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
}

TEST(ReusableMessageBroker, NestedPublicationCompletesBeforeTheOuterGoesOn) {
  ReusableMessageBroker broker;
  std::vector<int> seenByLast;
  Ping shared;
  auto first = broker.Subscribe<Ping>([&](Ping& m) {
    if (m.value == 1) {
      m.value = 2; // the reused message object, republished with new values
      broker.Publish(m);
    }
  });
  auto last = broker.Subscribe<Ping>([&](Ping& m) { seenByLast.push_back(m.value); });
  shared.value = 1;
  broker.Publish(shared);
  EXPECT_EQ(seenByLast, (std::vector<int>{2, 2}));
}

TEST(ReusableMessageBroker, AFailingHandlerStopsThePublicationAndReachesThePublisher) {
  ReusableMessageBroker broker;
  int after = 0;
  auto a = broker.Subscribe<Ping>([](Ping&) { throw std::runtime_error("boom"); });
  auto b = broker.Subscribe<Ping>([&](Ping&) { ++after; });
  Ping p;
  EXPECT_THROW(broker.Publish(p), std::runtime_error);
  EXPECT_EQ(after, 0);
  a->Dispose();
  broker.Publish(p);
  EXPECT_EQ(after, 1); // the table was left intact
}

TEST(ReusableMessageBroker, DisposedBrokerIgnoresEverythingAndRefusesClearing) {
  ReusableMessageBroker broker;
  int calls = 0;
  auto before = broker.Subscribe<Ping>([&](Ping&) { ++calls; });
  broker.Dispose();
  EXPECT_TRUE(broker.IsDisposed());
  Ping p;
  broker.Publish(p);
  auto after = broker.Subscribe<Ping>([&](Ping&) { ++calls; });
  ASSERT_TRUE(after);
  broker.Publish(p);
  EXPECT_EQ(calls, 0);
  try {
    broker.ClearNotifiers();
    FAIL() << "ClearNotifiers on a disposed broker must fail";
  } catch (const ObjectDisposedError& e) {
    EXPECT_EQ(e.objectName(), "ReusableMessageBroker");
  }
  broker.Dispose(); // second time: nothing
  before->Dispose();
  after->Dispose();
}

TEST(ReusableMessageBroker, HandlesMadeBeforeAClearCannotRemoveLaterHandlers) {
  // A pooled broker is cleared before its next owner subscribes; an equal handler of that
  // owner must survive a late disposal of the earlier owner's handle.
  ReusableMessageBroker broker;
  std::vector<int> seen;
  Receiver r{&seen, 7};
  auto old = broker.Subscribe<Ping>(Handler<Ping>::Bind<&Receiver::On>(&r));
  broker.ClearNotifiers();
  auto fresh = broker.Subscribe<Ping>(Handler<Ping>::Bind<&Receiver::On>(&r));
  old->Dispose();
  Ping p;
  broker.Publish(p);
  EXPECT_EQ(seen, (std::vector<int>{7}));
  fresh->Dispose();
  broker.Publish(p);
  EXPECT_EQ(seen, (std::vector<int>{7}));
}
