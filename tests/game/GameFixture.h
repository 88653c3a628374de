#pragma once
// A headless game world on a fresh scene, frame loop, physics world and a
// preference store in a temporary folder. Reopen() simulates the next launch
// on the same store; Reopen(false) one after the process was killed (no quit
// step ran).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameWorld.h"
#include "app/SceneAssembly.h"
#include "collection/MapPieceCollectionManager.h"
#include "engine/app/Runtime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenEngine.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/GameStateGameOver.h"
#include "game/GameStateSpawn.h"
#include "game/MapPieceManager.h"
#include "game/MyEvents.h"
#include "tests/support/GameHarness.h"
#include "ui/Screens.h"
#include "ui/UITitle.h"
#include "ui/UiResult.h"

namespace Zavik::Test {

class GameFixture : public TestSupport::GameHarness {
protected:
  GameFixture() : GameHarness("game") {}
  void RunFrames(int n) override { loop->RunFixedFrames(n); }
  const App::GameWorld& World() const override { return w; }

  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  std::unique_ptr<engine::PhysicsWorld> physics;
  App::GameWorld w;
  std::optional<UI::Screens> screens;
  bool withScreens = false;

  void SetUp() override {
    TestSupport::ResetProcessState();
    OpenStore();
  }
  void TearDown() override {
    Close(true);
    engine::PlayerPrefs::SetStore(nullptr);
  }

  void OpenStore() {
    engine::PlayerPrefs::SetStore(engine::PreferenceStore::Open(dir / "prefs.db"));
  }
  /// Builds the world (and the screens when `withScreens`) and runs the first frame.
  void Launch() {
    engine::Random::InitState(7);
    engine::Localization::SetAssetsDir(std::string(ZAVIK_SOURCE_DIR) + "/assets");
    engine::Localization::SetLanguage("en");
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene);
    engine::InstallMainLoopSchedulers(*loop);
    physics = std::make_unique<engine::PhysicsWorld>(*scene);
    physics->Attach(*loop);
    engine::PointerInput::Install(*loop);
    std::string error;
    {
      engine::Scene::BuildScope scope(*scene);
      auto built = App::BuildGameWorld(*scene, {std::string(ZAVIK_SOURCE_DIR) + "/assets"}, &error);
      ASSERT_TRUE(built) << error;
      w = *built;
      if (withScreens) {
        screens = UI::BuildScreens(*scene);
        App::ConnectScreens(w, *screens);
      }
    }
    engine::PointerInput::SetWorldPicker(App::MakePlayAreaPicker(w));
    Frames(1);
  }
  /// Ends the run: with `quit` the quit step runs first (a normal exit), without it the process
  /// "dies" here.
  void Close(bool quit) {
    if (!scene) return;
    if (quit) scene->BroadcastApplicationQuit();
    physics.reset();
    loop.reset();
    scene.reset();
    screens.reset();
    w = {};
    TestSupport::ResetProcessState();
  }
  /// The next launch on the same store.
  void Reopen(bool quit) {
    Close(quit);
    engine::PlayerPrefs::SetStore(nullptr);
    OpenStore();
    Launch();
  }

  MapPiece* Current() const { return w.mapPieceManager->CurrentPiece(); }

  void PressStart() { UITitle::OnClickStartMessage::Instance().PublishGlobal(); }
  /// From the title to Input with a held piece.
  void StartToInput() {
    PressStart();
    Frames(31);
    ASSERT_EQ(State(), int(States::Input));
  }
  /// Runs frames until `pred` holds (at most `limit`); returns whether it did.
  template <class F> bool RunUntil(F pred, int limit = 600) {
    return drive.RunUntil(pred, limit) >= 0;
  }
  /// A tap on the play area at screen point `p` (pixels).
  void Tap(engine::Vec2 p = {540, 900}) { drive.Tap(p); }
  /// Drops the held piece and waits for the landing (the next Spawn).
  void DropAndLand() {
    Tap();
    ASSERT_EQ(State(), int(States::Fall));
    ASSERT_TRUE(RunUntil([&] { return State() == int(States::Spawn); }, 900));
  }
};

} // namespace Zavik::Test
