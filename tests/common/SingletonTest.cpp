// Component singletons: registration at creation, tag lookup with its warning, duplicates.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "common/Singleton.h"
#include "engine/core/Scene.h"

using namespace Zavik::Common;

namespace {
class LookupManager : public Singleton<LookupManager> {};
class MissingManager : public Singleton<MissingManager> {};
class DuplicateManager : public Singleton<DuplicateManager> {
public:
  bool registered = false;
  void Awake() override { registered = CheckInstance(); }
};
} // namespace

TEST(Singleton, ReadBeforeCreationFindsTheTaggedComponentAndKeepsIt) {
  engine::Scene scene;
  LookupManager* component = nullptr;
  {
    engine::Scene::BuildScope build(scene); // creation steps wait until the scope ends
    engine::GameObject* o = scene.CreateGameObject("Controller");
    o->SetTag("GameController");
    component = o->AddComponent<LookupManager>();
    EXPECT_EQ(LookupManager::I(), component);
  }
  EXPECT_EQ(LookupManager::I(), component);
  EXPECT_TRUE(component->enabled());
  EXPECT_EQ(scene.objects().size(), 1u);
}

TEST(Singleton, NothingFoundWarnsWithTheSimpleNameOnEveryRead) {
  engine::Scene scene;
  LogCapture log;
  EXPECT_EQ(MissingManager::I(), nullptr);
  EXPECT_EQ(MissingManager::I(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "MissingManager is not found"), 2);
}

TEST(Singleton, DuplicateIsDestroyedAndADestroyedInstanceIsLookedUpAgain) {
  engine::Scene scene;
  engine::GameObject* first = scene.CreateGameObject("first");
  auto* one = first->AddComponent<DuplicateManager>();
  engine::GameObject* second = scene.CreateGameObject("second");
  second->SetTag("GameController");
  auto* two = second->AddComponent<DuplicateManager>();
  engine::Ref<DuplicateManager> twoRef(two);
  EXPECT_TRUE(one->registered);
  EXPECT_FALSE(two->registered);
  scene.FlushDestroyed();
  EXPECT_EQ(twoRef.get(), nullptr);                                  // the component alone went
  EXPECT_NE(engine::Ref<engine::GameObject>(second).get(), nullptr); // its object stays
  EXPECT_EQ(DuplicateManager::I(), one);

  // After the instance is destroyed the next read searches the tagged objects again.
  auto* three = second->AddComponent<DuplicateManager>();
  EXPECT_FALSE(three->registered); // `one` was still registered at its creation
  scene.FlushDestroyed();
  engine::Destroy(one);
  scene.FlushDestroyed();
  {
    engine::Scene::BuildScope build(scene);
    auto* four = second->AddComponent<DuplicateManager>();
    EXPECT_EQ(DuplicateManager::I(), four);
  }
}
