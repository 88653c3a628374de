#pragma once
// FeedbackRun: the game as the executable assembles it — a headless runtime
// (the dummy audio output) on a temporary data folder — with a handle on its
// sound and vibration managers, for the tests of what the player hears and
// feels. Relaunch() is the next start on the same store.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/SceneAssembly.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "feedback/SoundManager.h"
#include "feedback/VibrationManager.h"
#include "game/GameManager.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "tests/support/GameHarness.h"

namespace Zavik::Test {

class FeedbackRun : public TestSupport::GameHarness {
protected:
  FeedbackRun() : GameHarness("feedback") {}
  void RunFrames(int n) override { rt->Run(n); }
  const App::GameWorld& World() const override { return game->world; }

  std::unique_ptr<engine::Runtime> rt;
  std::optional<App::GameScene> game;

  void TearDown() override { Close(); }

  /// Starts the game on the test's folder and runs the first frame (the managers have started).
  void Launch() {
    engine::RuntimeOptions o;
    o.mode = engine::GraphicsMode::Headless;
    o.dataDir = folder.path().string();
    o.assetsDir = ZAVIK_SOURCE_DIR "/assets";
    o.lang = "en";
    o.seed = 1;
    rt = engine::Runtime::Create(o);
    ASSERT_TRUE(rt);
    ASSERT_TRUE(engine::AudioSystem::isOpen()) << "the dummy output is expected";
    std::string error;
    game = App::AssembleScene(*rt, &error);
    ASSERT_TRUE(game) << error;
    Frames(1);
  }
  void Close() {
    game.reset();
    rt.reset();
    TestSupport::ResetProcessState();
  }
  void Relaunch() {
    Close();
    Launch();
  }

  SoundManager& Sound() { return *game->feedback.sound; }
  VibrationManager& Vibration() { return *game->feedback.vibration; }
  engine::AudioSource& Source(int i) { return *Sound()._seSources.at(i).get(); }
  engine::AudioSource& Music() { return *Sound()._bgmSources.get(); }
  /// Effect sources sounding now.
  int SourcesPlaying() {
    int n = 0;
    for (auto& s : Sound()._seSources) n += s->isPlaying();
    return n;
  }
  static int Stored(std::string_view key) { return engine::PlayerPrefs::GetInt(key, -1); }

  MapPiece* Piece() const { return game->world.mapPieceManager->CurrentPiece(); }
  /// Runs until the footer rests where it is drawn: its buttons take presses from then on.
  void WaitForFooter() {
    ASSERT_GE(
        drive.RunUntil(
            [&] { return game->screens.footerMenu->view->state() == engine::ViewState::Shown; },
            600),
        0);
  }
  /// Title → the first held piece, through the start button.
  void StartGame() {
    WaitForFooter();
    drive.TapWidget(game->screens.startButton->gameObject());
    ASSERT_GE(RunUntilState(States::Input, 60), 0);
  }
  /// A tap on the field under the held piece: it is released.
  void Release() {
    const engine::Vec3 p = Piece()->transform().position();
    drive.Tap(TestSupport::ScreenPoint(*game->world.camera, p));
    ASSERT_EQ(State(), int(States::Fall));
  }
};

} // namespace Zavik::Test
