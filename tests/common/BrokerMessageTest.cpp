// Message classes: shared instances, text forms, the global broker and the pooled
// per-object brokers with their destroy callbacks.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/BrokerMessage.h"
#include "common/OnDestroyCallback.h"
#include "common/OnDestroyCallbackExtensions.h"
#include "engine/core/Scene.h"

using namespace Zavik;
using namespace Zavik::Common;

namespace {

// Declared as the game declares its messages: nested in the publishing class.
struct MyEvents {
  // The class passes itself as the first template argument, so the base knows the concrete type,
  // whose name opens the text form. No further arguments means no parameters, and the text is just
  // "[GameOverEvent]".
  class GameOverEvent : public BrokerMessage<GameOverEvent> {};
};
class GameInput {
public:
  class DragEvent : public BrokerMessage<DragEvent, engine::Vec3> {
  public:
    // Gives param1 a readable name. It reads the shared instance, so the result is whatever the
    // latest Instance call stored.
    engine::Vec3 TouchPos() const { return param1; }
  };
};
class ShopPopup {
public:
  class OnClosedEvent : public BrokerMessage<OnClosedEvent, bool> {};
};
class MapPieceCollectionManager {
public:
  class OnIncrementCount : public BrokerMessage<OnIncrementCount, int, int> {};
};
// An enumeration as the game declares its country: named for the text forms.
struct Constants {
  enum class Country : int32_t { USA = 0, Japan = 1, China = 2 };
};
// Supplies the word that the text form shows for a Country. China is the last branch, so a value
// outside the enumeration would also read as "China".
constexpr std::string_view EnumName(Constants::Country c) {
  return c == Constants::Country::USA ? "USA" : c == Constants::Country::Japan ? "Japan" : "China";
}
class CountrySelectPopup {
public:
  class OnClosedMessage : public BrokerMessage<OnClosedMessage, Constants::Country> {};
};
// Stands in for a parameter passed by pointer whose text comes from its own ToString.
struct Named {
  std::string ToString() const { return "named"; }
};
// Mixes a float, a pointer, a string and a vector, so one message exercises four formatting rules.
class Four : public BrokerMessage<Four, float, Named*, std::string, engine::Vec3> {};

/// Takes every broker waiting in the pool, so that the next rental is a known one.
void DrainPool(engine::Scene& scene) {
  // A new object has no broker yet, so asking for one takes a waiting broker and the count falls
  // until the loop ends. The objects have to stay alive while the pool should be empty, because
  // destroying one hands its broker back.
  while (BrokerHolder::PooledBrokerCount() > 0)
    BrokerHolder::GetObjectBroker(scene.CreateGameObject("drain"));
}

// Handlers bound to the same Counter and the same method compare equal, which a pair of separately
// written lambdas would not. The late-disposal test depends on that equality.
struct Counter {
  int* n;
  void On(MyEvents::GameOverEvent&) { ++*n; }
};

} // namespace

TEST(BrokerMessage, TextForms) {
  EXPECT_EQ(MyEvents::GameOverEvent::Instance().ToString(), "[GameOverEvent]");
  EXPECT_EQ(ShopPopup::OnClosedEvent::Instance(true).ToString(), "[OnClosedEvent: param1=True]");
  EXPECT_EQ(MapPieceCollectionManager::OnIncrementCount::Instance(3, 47).ToString(),
            "[OnIncrementCount: param1=3, param2=47]");
  EXPECT_EQ(CountrySelectPopup::OnClosedMessage::Instance(Constants::Country::Japan).ToString(),
            "[OnClosedMessage: param1=Japan]");
  EXPECT_EQ(GameInput::DragEvent::Instance({1, 2.5f, -3}).ToString(),
            "[DragEvent: param1=(1.00, 2.50, -3.00)]");
  Named named;
  // The float keeps its short form, 0.1, while vector components are written with two decimals.
  EXPECT_EQ(Four::Instance(0.1f, &named, "s", {}).ToString(),
            "[Four: param1=0.1, param2=named, param3=s, param4=(0.00, 0.00, 0.00)]");
  // A null pointer gives empty text instead of being followed, and 2.0f loses its decimals.
  EXPECT_EQ(Four::Instance(2.0f, nullptr, "", {}).ToString(),
            "[Four: param1=2, param2=, param3=, param4=(0.00, 0.00, 0.00)]");
}

TEST(BrokerMessage, OneSharedInstanceCarriesTheLastValues) {
  auto& a = GameInput::DragEvent::Instance({1, 0, 0});
  // This call overwrites the values behind a as well, so a.TouchPos().x becomes 2 although a was
  // obtained with 1.
  auto& b = GameInput::DragEvent::Instance({2, 0, 0});
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.TouchPos().x, 2);

  const GameInput::DragEvent* kept = nullptr;
  std::vector<float> xs;
  auto h = GameInput::DragEvent::ReceiveGlobal([&](GameInput::DragEvent& e) {
    kept = &e;
    xs.push_back(e.TouchPos().x);
  });
  GameInput::DragEvent::Instance({5, 0, 0}).PublishGlobal();
  GameInput::DragEvent::Instance({6, 0, 0}).PublishGlobal();
  // The lambda holds references to locals of this test, so it must leave the global broker before
  // they go out of scope.
  h->Dispose();
  // Instance stores 7 in the shared object even with no handler left, so xs stays at 5 and 6 while
  // kept reads 7.
  GameInput::DragEvent::Instance({7, 0, 0}).PublishGlobal();
  EXPECT_EQ(xs, (std::vector<float>{5, 6}));
  EXPECT_EQ(kept->TouchPos().x, 7); // a kept message object sees later values
}

TEST(ObjectBroker, MissingObjectsAreNoOps) {
  engine::Scene scene;
  int calls = 0;
  // Subscribing to no object yields the shared empty handle, so callers can dispose the result
  // without a null check.
  auto none = MyEvents::GameOverEvent::ReceiveObject(nullptr, [&](auto&) { ++calls; });
  EXPECT_EQ(none, EmptyDisposable::Singleton());
  none->Dispose();
  MyEvents::GameOverEvent::Instance().PublishObject(nullptr);
  EXPECT_EQ(BrokerHolder::GetObjectBroker(nullptr), nullptr);

  engine::GameObject* gone = scene.CreateGameObject("gone");
  engine::Ref<engine::GameObject> ref(gone);
  engine::Destroy(gone);
  // Destroy only marks the object. After the flush the Ref yields null, so the lookup below takes
  // the same path as a null object.
  scene.FlushDestroyed();
  EXPECT_EQ(BrokerHolder::GetObjectBroker(ref.get()), nullptr);

  bool disposed = false;
  auto d = engine::Disposable::Create([&] { disposed = true; });
  // With no object to wait for, the handle is disposed at once and still returned to the caller.
  EXPECT_EQ(OnDestroyCallbackExtensions::DisposeOnDestroy(d, nullptr), d);
  EXPECT_TRUE(disposed);
  EXPECT_EQ(calls, 0);
}

TEST(ObjectBroker, PublishCreatesTheBrokerAndAHiddenCallback) {
  engine::Scene scene;
  engine::GameObject* o = scene.CreateGameObject("target");
  // Nobody has subscribed, yet publishing alone gives the object a broker and the component that
  // watches for its destruction.
  MyEvents::GameOverEvent::Instance().PublishObject(o);
  auto* cb = o->GetComponent<OnDestroyCallback>();
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->hideFlags, engine::HideFlags::HideAndDontSave);
  EXPECT_NE(BrokerHolder::GetObjectBroker(o), nullptr);
  EXPECT_EQ(BrokerHolder::GetObjectBroker(o), BrokerHolder::GetObjectBroker(o));
}

TEST(ObjectBroker, DestroyedObjectsBrokerIsClearedAndRentedNext) {
  engine::Scene scene;
  // Emptying the pool first makes the later count exactly 1 and guarantees that b is given the
  // broker a had.
  DrainPool(scene);
  int calls = 0;
  Counter counter{&calls};
  engine::GameObject* a = scene.CreateGameObject("a");
  auto handleOfA = MyEvents::GameOverEvent::ReceiveObject(
      a, Handler<MyEvents::GameOverEvent>::Bind<&Counter::On>(&counter));
  IMessageBroker* brokerOfA = BrokerHolder::GetObjectBroker(a);
  MyEvents::GameOverEvent::Instance().PublishObject(a);
  EXPECT_EQ(calls, 1);

  engine::Destroy(a);
  // The broker returns to the pool during this flush, when the object is really destroyed.
  scene.FlushDestroyed();
  EXPECT_EQ(BrokerHolder::PooledBrokerCount(), 1u);

  engine::GameObject* b = scene.CreateGameObject("b");
  auto handleOfB = MyEvents::GameOverEvent::ReceiveObject(
      b, Handler<MyEvents::GameOverEvent>::Bind<&Counter::On>(&counter));
  EXPECT_EQ(BrokerHolder::GetObjectBroker(b), brokerOfA); // the pooled one, cleared
  MyEvents::GameOverEvent::Instance().PublishObject(b);
  EXPECT_EQ(calls, 2); // only b's handler: a's went with the clear

  // A's handle, disposed late, must not take b's equal handler with it.
  handleOfA->Dispose();
  MyEvents::GameOverEvent::Instance().PublishObject(b);
  EXPECT_EQ(calls, 3);
  // Disposing b's own handle does remove the handler, so the next publication leaves the count at
  // 3.
  handleOfB->Dispose();
  MyEvents::GameOverEvent::Instance().PublishObject(b);
  EXPECT_EQ(calls, 3);
}

TEST(OnDestroyCallback, DisposesHandlesThenRunsHandlersOnce) {
  engine::Scene scene;
  engine::GameObject* o = scene.CreateGameObject("o");
  std::vector<std::string> order;
  OnDestroyCallbackExtensions::DisposeOnDestroy(
      engine::Disposable::Create([&] { order.push_back("d1"); }), o);
  OnDestroyCallbackExtensions::DisposeOnDestroy(
      engine::Disposable::Create([&] { order.push_back("d2"); }), o);
  // The component created for a caller's own handles keeps the default flags, unlike the hidden
  // one that publishing to an object adds.
  auto* visible = o->GetComponent<OnDestroyCallback>();
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->hideFlags, engine::HideFlags::None);

  auto removed = OnDestroyCallbackExtensions::SubscribeOnDestroy(
      o, [&](engine::GameObject&) { order.push_back("removed"); });
  // The returned handle is dropped here, yet the handler still runs: only an explicit Dispose
  // unsubscribes it.
  OnDestroyCallbackExtensions::SubscribeOnDestroy(o, [&](engine::GameObject& g) {
    order.push_back("h:" + g.name());
    // Too late to wait: a handle added now is disposed at once.
    g.GetComponent<OnDestroyCallback>()->AddDisposableOnDestroy(
        engine::Disposable::Create([&] { order.push_back("late"); }));
  });
  // Disposed before the destruction, so "removed" never reaches the list.
  removed->Dispose();
  engine::Destroy(o);
  scene.FlushDestroyed();
  // Handles go first in the order they were added, then the remaining handler, and "late" follows
  // "h:o" because it is disposed inside that handler.
  EXPECT_EQ(order, (std::vector<std::string>{"d1", "d2", "h:o", "late"}));
}
