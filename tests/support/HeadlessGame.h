#pragma once
// A whole game run headless (or offscreen) in a throw-away data folder: the runtime, the assembled
// scene, and helpers to run frames and to start a game. Benchmarks and the stack tests build on it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/GameWorld.h"
#include "app/SceneAssembly.h"
#include "common/StateMachine.h"
#include "engine/app/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameManager.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "tests/support/Driver.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/TempFolder.h"
#include "ui/UITitle.h"

namespace Zavik::TestSupport {

/// One running game: runtime and scene, torn down in reverse.
struct HeadlessGame {
  TempFolder dataDir{"headless-game"};
  std::unique_ptr<engine::Runtime> runtime;
  std::optional<Zavik::App::GameScene> scene;
  Driver drive{[this](int n) {
    for (int i = 0; i < n; ++i) runtime->RunFrame();
  }};

  /// The options of a game run for measuring: the repository's assets, English, a fixed seed,
  /// never paused.
  static engine::RuntimeOptions Options(engine::GraphicsMode mode, const std::string& dataDir) {
    engine::RuntimeOptions o;
    o.mode = mode;
    o.dataDir = dataDir;
    o.assetsDir = std::string(ZAVIK_SOURCE_DIR) + "/assets";
    o.lang = "en";
    o.seed = 1;
    o.neverPause = true;
    // Every frame one 1/60 s step, in a browser's window too: the same frames make the same scene.
    o.fixedClock = true;
    return o;
  }

  explicit HeadlessGame(engine::GraphicsMode mode = engine::GraphicsMode::Headless) {
    runtime = engine::Runtime::Create(Options(mode, dataDir.string()));
    if (!runtime) std::abort();
    std::string error;
    scene = Zavik::App::AssembleScene(*runtime, &error);
    if (!scene) {
      std::fprintf(stderr, "headless game: cannot build the scene: %s\n", error.c_str());
      std::abort();
    }
    runtime->RunFrame();
  }
  ~HeadlessGame() {
    runtime->Shutdown();
    scene.reset();
    runtime.reset();
    ResetProcessState();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Zavik::App::GameWorld& w() { return scene->world; }
  int State() { return w().gameManager->CurrentStateId(); }
  Zavik::MapPiece* Held() { return w().mapPieceManager->CurrentPiece(); }
  engine::PhysicsWorld& physics() { return runtime->physics(); }
  void Frames(int n) { drive.Frames(n); }
  template <class F> bool RunUntil(F pred, int limit) { return drive.RunUntil(pred, limit) >= 0; }
  /// The title's start button message, then the 0.5 s spawn wait: the game holds a piece.
  bool StartToInput() {
    Zavik::UITitle::OnClickStartMessage::Instance().PublishGlobal();
    return RunUntil([&] { return State() == int(Zavik::GameManager::States::Input); }, 120);
  }
};

} // namespace Zavik::TestSupport
