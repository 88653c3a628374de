// The title demo: the drop of the authored stack (timing by the numbers:
// 7.5 up, 1.0 s OutSine, 0.025 s apart, the last child first) and the
// scenery the game builds for it — mesh-only pieces of the selected country
// on the equipped ground, rebuilt when the country changes, hidden with the
// title.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "data/EquipGroundUseCase.h"
#include "data/UserRepository.h"
#include "engine/app/Runtime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/CountryAsset.h"
#include "game/GameStateTitle.h"
#include "game/ScreenMessages.h"
#include "game/TitleDemoStack.h"
#include "game/TitleScreenDemo.h"
#include "tests/game/GameFixture.h"
#include "tests/support/LoopWith.h"
#include "tests/support/ProcessReset.h"

namespace Zavik::Test {
namespace {

class TitleScreenDemoTiming : public ::testing::Test {
protected:
  /// A demo over `n` children at y = 0.5 * index, started in the next frame.
  void Build(int n) {
    Scene::BuildScope scope(scene);
    engine::GameObject* go = scene.CreateGameObject("Demo");
    root = &scene.CreateGameObject("Root", &go->transform())->transform();
    for (int i = 0; i < n; ++i)
      scene.CreateGameObject("Child" + std::to_string(i), root)
          ->transform()
          .SetLocalPosition({0, 0.5f * static_cast<float>(i), 0});
    demo = go->AddComponent<TitleScreenDemo>();
    demo->root = root;
  }
  float Y(int i) const { return root->GetChild(i)->localPosition().y; }

  using Scene = engine::Scene;
  TestSupport::ProcessStateScope processState;
  Scene scene;
  TestSupport::LoopWith<&engine::InstallMainLoopSchedulers> loop{scene};
  engine::Transform* root = nullptr;
  TitleScreenDemo* demo = nullptr;
};

TEST_F(TitleScreenDemoTiming, ARootWithoutChildrenDropsNothing) {
  Build(0);
  loop.RunFixedFrames(2);
  EXPECT_TRUE(demo->Drops().empty());
  EXPECT_EQ(root->childCount(), 0);
}

TEST_F(TitleScreenDemoTiming, FortyOneChildrenLastFirstFirstLandsAtTwoSeconds) {
  Build(41);
  loop.RunFixedFrames(1); // the start: every child raised by DropHeight
  for (int i = 0; i < 41; ++i) EXPECT_FLOAT_EQ(Y(i), 0.5f * i + 7.5f) << i;
  ASSERT_EQ(demo->Drops().size(), 41u);
  const double start = engine::Time::time();
  auto elapsed = [&] { return static_cast<float>(engine::Time::time() - start); };
  constexpr float kFrame = 1.0f / 60;

  // The last child moves at once; the first one waits (41 - 1) * 0.025 = 1.0 s.
  loop.RunFixedFrames(2);
  EXPECT_LT(Y(40), 0.5f * 40 + 7.5f);
  EXPECT_FLOAT_EQ(Y(0), 7.5f);
  float firstMoves = -1, firstLands = -1;
  for (int f = 0; f < 60 * 3 && firstLands < 0; ++f) {
    loop.RunFixedFrames(1);
    if (firstMoves < 0 && Y(0) < 7.5f) firstMoves = elapsed();
    if (Y(0) == 0) firstLands = elapsed();
  }
  EXPECT_NEAR(firstMoves, 1.0f, 2.5f * kFrame);
  EXPECT_NEAR(firstLands, 2.0f, 2.5f * kFrame);
  // Everyone is back exactly where it was authored.
  for (int i = 0; i < 41; ++i) EXPECT_FLOAT_EQ(Y(i), 0.5f * i) << i;
}

TEST_F(TitleScreenDemoTiming, ADropEasesOutSine) {
  Build(1);
  loop.RunFixedFrames(1);
  const double start = engine::Time::time();
  loop.RunFixedFrames(30); // half way through the 1.0 s drop
  const float t = static_cast<float>(engine::Time::time() - start);
  // OutSine: sin(t * pi / 2) of the way down after t seconds (within one frame's move).
  const float p = std::sin(t * 3.14159265f / 2);
  EXPECT_NEAR(Y(0), 7.5f * (1 - p), 0.15f);
  EXPECT_LT(Y(0), 7.5f * 0.5f); // well past the middle at half time: fast first, slow last
}

class TitleDemoScenery : public GameFixture {
protected:
  TitleDemoStack* Demo() {
    for (const auto& o : scene->objects())
      if (o && o->activeInHierarchy())
        if (auto* d = o->GetComponent<TitleDemoStack>()) return d;
    return nullptr;
  }
  void LaunchWithDemo() {
    Launch();
    // Built as the assembly builds it, after the world.
    engine::Scene::BuildScope scope(*scene);
    demo = TitleDemoStack::Build(*scene, &w.root->transform(),
                                 std::string(ZAVIK_SOURCE_DIR) + "/assets", w.groundManager);
    w.title->titleObjects.push_back(&demo->gameObject());
  }
  std::set<std::string> PieceNames() const {
    std::set<std::string> names;
    for (engine::Transform* t : demo->demo->root->children())
      if (!t->gameObject().IsMarkedForDestroy()) names.insert(t->gameObject().name());
    return names;
  }
  static std::set<std::string> Keys(Constants::Country c) {
    std::set<std::string> keys;
    auto asset = LoadCountryAsset(std::string(ZAVIK_SOURCE_DIR) + "/assets/countries/" +
                                  std::string(EnumName(c)) + ".json");
    for (const RegionShape& r : asset->regions) keys.insert(r.key);
    return keys;
  }
  TitleDemoStack* demo = nullptr;
};

TEST_F(TitleDemoScenery, MeshOnlyPiecesOfTheCountryOnTheEquippedGround) {
  LaunchWithDemo();
  Frames(1);
  ASSERT_EQ(demo->BuiltCountry(), Constants::Country::USA);
  const std::set<std::string> names = PieceNames();
  EXPECT_GE(names.size(), 25u);
  EXPECT_LE(names.size(), 40u);
  const std::set<std::string> usa = Keys(Constants::Country::USA);
  for (const std::string& n : names) EXPECT_TRUE(usa.count(n)) << n;
  ASSERT_EQ(demo->groundSlot->childCount(), 1);
  // Scenery only: drawn, but nothing in it takes part in the simulation.
  const engine::GameObject& all = demo->gameObject();
  EXPECT_GT(all.GetComponentsInChildren<engine::MeshRenderer>(true).size(), names.size());
  EXPECT_TRUE(all.GetComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_TRUE(all.GetComponentsInChildren<engine::Rigidbody>(true).empty());
  EXPECT_TRUE(all.GetComponentsInChildren<MapPiece>(true).empty());
}

TEST_F(TitleDemoScenery, RebuiltForANewCountryAndHiddenWithTheTitle) {
  LaunchWithDemo();
  Frames(70);
  ScreenMessages::OnClosedMessage::Instance(Constants::Country::Japan).PublishGlobal();
  Frames(1);
  EXPECT_EQ(demo->BuiltCountry(), Constants::Country::Japan);
  const std::set<std::string> japan = Keys(Constants::Country::Japan);
  for (const std::string& n : PieceNames()) EXPECT_TRUE(japan.count(n)) << n;
  // The new stack drops in again.
  EXPECT_FALSE(demo->demo->Drops().empty());
  EXPECT_TRUE(demo->demo->Drops().back().IsPlaying());

  // Closing the dialog on the same country leaves the stack as it is.
  Frames(150);
  engine::Transform* first = demo->demo->root->GetChild(0);
  ScreenMessages::OnClosedMessage::Instance(Constants::Country::Japan).PublishGlobal();
  Frames(1);
  EXPECT_EQ(demo->demo->root->GetChild(0), first);

  PressStart();
  Frames(2);
  EXPECT_FALSE(demo->gameObject().activeInHierarchy());
}

TEST_F(TitleDemoScenery, FollowsTheGroundEquippedAtTheTitle) {
  LaunchWithDemo();
  Frames(150);
  auto GroundShown = [&] {
    for (engine::Transform* t : demo->groundSlot->children())
      if (!t->gameObject().IsMarkedForDestroy()) return t->gameObject().name();
    return std::string();
  };
  ASSERT_EQ(GroundShown(), "Ground1");
  engine::Transform* first = demo->demo->root->GetChild(0);
  // Equipped as the shop does, over the title.
  EquipGroundUseCase(std::make_shared<UserRepository>()).Execute(4);
  Frames(1);
  EXPECT_EQ(GroundShown(), "Ground4");
  // The stack stays as it is: only the ground changes.
  EXPECT_EQ(demo->demo->root->GetChild(0), first);
  EXPECT_TRUE(demo->demo->Drops().empty() || !demo->demo->Drops().back().IsPlaying());

  // Equipped while a game is in play: shown when the title is back.
  PressStart();
  Frames(2);
  EquipGroundUseCase(std::make_shared<UserRepository>()).Execute(2);
  demo->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(GroundShown(), "Ground2");
}

} // namespace
} // namespace Zavik::Test
