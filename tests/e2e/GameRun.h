#pragma once
// GameRun: the whole game as the executable builds it — a headless
// engine::Runtime on a temporary data folder and the assembled scene — driven
// only through injected touches: buttons are pressed at the centre of their
// screen rectangle, the playing field is touched at the screen point of a
// world position at the held piece's height.
//
// The engine keeps some state in statics that outlive one Runtime (the task
// scheduler, the tweens); Close() resets the process state after each run, so
// every test and every relaunch starts from a clean one.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/SceneAssembly.h"
#include "data/SaveDataKeys.h"
#include "engine/app/Runtime.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "tests/support/GameHarness.h"

namespace Zavik::Test {

class GameRun : public TestSupport::GameHarness {
protected:
  GameRun() : GameHarness("e2e") {}
  void RunFrames(int n) override { rt->Run(n); }
  const App::GameWorld& World() const override { return game->world; }

  std::unique_ptr<engine::Runtime> rt;
  std::optional<App::GameScene> game;
  std::deque<TestSupport::TempFolder> folders;
  /// The screen size of the next Launch (0: the mode's default).
  int launchWidth = 0, launchHeight = 0;
  /// The assets folder of the next Launch.
  std::string assetsDir = ZAVIK_SOURCE_DIR "/assets";

  void TearDown() override { Close(); }

  /// A fresh, empty temporary folder, removed after the test.
  std::filesystem::path NewFolder() { return folders.emplace_back("e2e").path(); }

  /// Starts the game on `dataDir` (the test's folder by default) and runs the first frame.
  void Launch(uint64_t seed = 1, std::optional<std::filesystem::path> dataDir = std::nullopt,
              engine::GraphicsMode mode = engine::GraphicsMode::Headless) {
    engine::RuntimeOptions o;
    o.mode = mode;
    o.dataDir = (dataDir ? *dataDir : dir).string();
    o.assetsDir = assetsDir;
    o.lang = "en";
    o.seed = seed;
    o.width = launchWidth;
    o.height = launchHeight;
    rt = engine::Runtime::Create(o);
    ASSERT_TRUE(rt);
    OnRuntimeCreated();
    std::string error;
    game = App::AssembleScene(*rt, &error);
    ASSERT_TRUE(game) << error;
    Frames(1);
  }
  /// Called by Launch once the runtime has reset the process state (and with it the global
  /// broker), before the scene is assembled: subscriptions made here hear the whole run.
  virtual void OnRuntimeCreated() {}
  /// Ends the run as a normal exit does: the quit step runs, the store is flushed.
  void Close() {
    game.reset();
    rt.reset();
    TestSupport::ResetProcessState();
  }

  /// Copies the store's files as they are on disk now into `to`: what a process killed at this
  /// moment leaves behind (every committed set is in the write-ahead log).
  void CopyStoreTo(const std::filesystem::path& to) {
    for (const char* f : {"prefs.db", "prefs.db-wal"})
      if (std::filesystem::exists(dir / f))
        std::filesystem::copy_file(dir / f, to / f,
                                   std::filesystem::copy_options::overwrite_existing);
  }

  App::GameWorld& W() { return game->world; }
  UI::Screens& S() { return game->screens; }
  /// Runs frames until `pred` holds, at most `limit`; returns the frames run, or -1.
  template <class F> int RunUntil(F pred, int limit = 900) { return drive.RunUntil(pred, limit); }

  MapPiece* Piece() const { return game->world.mapPieceManager->CurrentPiece(); }
  static int Coins() { return engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_COIN, 0); }
  static int Stored(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }

  /// Press and release at `p` (screen pixels), handled in the next frame.
  void TapAt(engine::Vec2 p) { drive.Tap(p); }
  void TapButton(const engine::Ref<engine::Button>& b) {
    ASSERT_TRUE(b);
    drive.TapWidget(b->gameObject());
  }
  /// The screen point of world x at the held piece's height (the spawn height without one).
  engine::Vec2 FieldPoint(float x) {
    const float y = Piece() ? Piece()->transform().position().y : W().spawnPoint->position().y;
    return TestSupport::ScreenPoint(*W().camera, {x, y, 0});
  }
  void TapField(float x = 0) { TapAt(FieldPoint(x)); }
  /// A drag on the field from world x `a` to `b` over a few frames; lifting the finger at the end
  /// releases the held piece.
  void Drag(float a, float b, bool lift = true) {
    Touch(engine::PointerPhase::Down, a);
    SlideTo(a, b);
    if (lift) Touch(engine::PointerPhase::Up, b);
  }
  /// Moves a held finger from world x `a` to `b` in four frames.
  void SlideTo(float a, float b) {
    for (int i = 1; i <= 4; ++i) Touch(engine::PointerPhase::Move, a + (b - a) * float(i) / 4);
  }
  /// One pointer event at world x on the field, handled in the next frame.
  void Touch(engine::PointerPhase phase, float x) { drive.Touch(phase, FieldPoint(x)); }

  /// Title → the first held piece in Input. The footer slides in with the title: the start
  /// button is pressed once it is drawn where it rests.
  void StartGame() {
    WaitForFooter();
    TapButton(S().startButton);
    ASSERT_GE(RunUntilState(States::Input, 60), 0);
  }
  /// Drops the held piece at world x and waits until the next one is held.
  void LandAt(float x) {
    if (x == 0)
      TapField();
    else
      Drag(0, x);
    ASSERT_GE(
        RunUntil([&] { return State() == int(States::Input) || State() == int(States::GameOver); }),
        0);
    ASSERT_EQ(State(), int(States::Input)) << "the piece dropped at x=" << x << " did not stay";
  }
  /// Drags the held piece far beyond the ground and waits for the game over.
  void PushOff() {
    Drag(0, 7);
    ASSERT_GE(RunUntilState(States::GameOver), 0);
  }
  /// Waits until the result sequence has shown the footer again.
  void WaitForFooter() {
    ASSERT_GE(RunUntil([&] { return S().footerMenu->view->state() == engine::ViewState::Shown; }),
              0);
  }
  /// From the title, plays one game with the bot (careful for `careful` pieces) up to its game over
  /// and the footer; returns the regions spawned, in order.
  std::vector<int> BotGame(int careful) {
    std::vector<int> regions;
    auto sub = MapPiece::OnSpawnEvent::ReceiveGlobal(
        [&](MapPiece::OnSpawnEvent& e) { regions.push_back(e.MapPiece()->ID()); });
    App::BotConfig bc;
    bc.games = 1;
    bc.carefulPieces = careful;
    std::FILE* sink = std::tmpfile();
    bc.out = sink;
    App::AutoplayBot bot(*game, bc);
    rt->Run(60 * 60 * 5, [&] {
      bot.BeforeFrame();
      return !bot.finished();
    });
    std::fclose(sink);
    sub->Dispose();
    EXPECT_TRUE(bot.finished() && !bot.failed());
    return regions;
  }
};

} // namespace Zavik::Test
