// The game clock beside the main-loop clock: a pause stops the simulation
// steps, the game's timers and the game's tweens, while the UI's tweens and
// timers run on; pauses nest and leave nothing owed when they end.

#include "UiFixture.h"

#include "engine/core/Time.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/tween/TransformTweens.h"

namespace uitest {
namespace {

class GameClock : public UiTest {};

TEST_F(GameClock, PauseStopsTheGameClockOnlyAndNests) {
  int steps = 0;
  loop.AddHook(FramePhase::Simulation, [&] { ++steps; });
  GameObject* piece = scene.CreateGameObject("Piece");
  GameObject* knob = scene.CreateGameObject("Knob");
  Tween game =
      tween::LocalMoveX(&piece->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetGameClock();
  Tween ui = tween::LocalMoveX(&knob->transform(), 1.0f, 1.0f).SetEase(Ease::Linear);
  int gameFired = 0, uiFired = 0;
  auto gameTimer = MainLoopTimers::ScheduleOnGameClock(0.5, [&] { ++gameFired; });
  auto uiTimer = MainLoopTimers::Schedule(0.5, [&] { ++uiFired; });

  Frames(12); // 0.2 s of both clocks (tweens advance from the frame after their creation)
  EXPECT_EQ(steps, 12);
  const float pieceX = piece->transform().localPosition().x;
  EXPECT_GT(pieceX, 0.0f);

  Time::PauseGame();
  Time::PauseGame();
  EXPECT_TRUE(Time::gamePaused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Frames(60);
  EXPECT_EQ(steps, 12) << "no simulation steps while paused";
  EXPECT_EQ(piece->transform().localPosition().x, pieceX);
  EXPECT_EQ(gameFired, 0);
  EXPECT_EQ(uiFired, 1) << "the UI's timer runs on";
  EXPECT_FLOAT_EQ(knob->transform().localPosition().x, 1.0f) << "the UI's tween runs on";

  Time::ResumeGame();
  Frames(30);
  EXPECT_EQ(steps, 12) << "one pause still holds";
  Time::ResumeGame();
  Time::ResumeGame(); // an extra resume is ignored
  EXPECT_FALSE(Time::gamePaused());
  Frames(1);
  EXPECT_EQ(steps, 13) << "one step per frame again, none owed for the pause";
  Frames(17); // 0.5 s of game time in all
  EXPECT_EQ(gameFired, 1);
  Frames(30);
  EXPECT_FLOAT_EQ(piece->transform().localPosition().x, 1.0f);
  EXPECT_NEAR(Time::time() - Time::gameTime(), 90.0 / 60.0, 1e-6);
}

} // namespace
} // namespace uitest
