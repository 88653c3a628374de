// The end of a game under the presses that used to break it: a restart while
// the footer is still sliding in, a press on the footer while it is drawn off
// the screen, a game ending under a dragging finger, the play count at its
// 32-bit maximum; and the "New best!" moment of the result screen.

#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/MyEvents.h"
#include "game/PendingReward.h"
#include "tests/e2e/GameRun.h"
#include "ui/UiResult.h"

namespace Zavik::Test {
namespace {

/// The lines a bot printed into a temporary file.
std::vector<std::string> ReadLines(std::FILE* f) {
  std::vector<std::string> lines;
  std::rewind(f);
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
  return lines;
}

} // namespace

TEST_F(GameRun, ARestartDuringTheFooterSlideCreditsTheGameThatEndedAtOnce) {
  Launch();
  StartGame();
  LandAt(0);
  LandAt(0);
  PushOff();
  engine::View& footer = *S().footerMenu->view;
  ASSERT_GE(RunUntil([&] { return footer.state() == engine::ViewState::Showing; }), 0);
  ASSERT_LT(footer.canvasGroup().alpha(), 1.0f);
  ASSERT_EQ(Coins(), 0);
  // The button's own click, as any press reaching it makes it: it is not yet drawn where a
  // touch could reach it, and the sequence must not care how the restart came.
  ASSERT_TRUE(S().startButton->Click());
  ASSERT_GE(RunUntil([&] { return Coins() == 2; }, 10), 0) << "the credit waited";
  EXPECT_EQ(PendingReward::Pending(), 0);
  // The next game's reward is its own, credited at its own footer.
  ASSERT_GE(RunUntilState(States::Input), 0);
  LandAt(0);
  PushOff();
  EXPECT_EQ(Coins(), 2);
  EXPECT_EQ(PendingReward::Pending(), 1);
  WaitForFooter();
  EXPECT_EQ(Coins(), 3);
  EXPECT_EQ(PendingReward::Pending(), 0);
}

TEST_F(GameRun, TheFooterTakesNoPressWhileItIsDrawnOffTheScreen) {
  Launch();
  StartGame();
  PushOff();
  engine::View& footer = *S().footerMenu->view;
  // Faintly drawn, far below its resting place.
  ASSERT_GE(RunUntil([&] {
              return footer.state() == engine::ViewState::Showing &&
                     footer.canvasGroup().alpha() > 0;
            }),
            0);
  // The start button's resting place, while the footer is still far below it.
  ASSERT_EQ(engine::UiSystem::Raycast(TestSupport::ScreenCenter(S().startButton->gameObject())),
            nullptr);
  TapButton(S().startButton);
  Frames(60);
  EXPECT_EQ(State(), int(States::GameOver)) << "restarted from a button drawn off the screen";
  WaitForFooter();
  TapButton(S().startButton);
  EXPECT_GE(RunUntilState(States::Input, 90), 0);
}

TEST_F(GameRun, AGameEndingUnderTheDraggingFingerIsReportedOnceAndTheNextOnePlays) {
  Launch();
  App::BotConfig bc;
  bc.games = 3;
  std::FILE* sink = std::tmpfile();
  bc.out = sink;
  App::AutoplayBot bot(*game, bc);
  // A piece of the stack falls off while the bot drags the held one, in every game.
  int ended = 0;
  bool liftedAfterEnd = true;
  rt->Run(60 * 60 * 5, [&] {
    if (State() == int(States::Input) && engine::PointerInput::IsPointerDown() && Count() >= 1) {
      MyEvents::GameOverEvent::Instance().PublishGlobal();
      ++ended;
    }
    if (State() == int(States::GameOver) &&
        S().footerMenu->view->state() == engine::ViewState::Shown)
      liftedAfterEnd = liftedAfterEnd && !engine::PointerInput::IsPointerDown();
    bot.BeforeFrame();
    return !bot.finished();
  });
  EXPECT_TRUE(bot.finished() && !bot.failed());
  EXPECT_GE(ended, 1);
  EXPECT_TRUE(liftedAfterEnd) << "the bot left its finger down on the result screen";
  const auto lines = ReadLines(sink);
  std::fclose(sink);
  EXPECT_EQ(bot.gamesPlayed(), 3);
  EXPECT_EQ(Stored("TOTAL_PLAY_COUNT"), 3) << "games reported: " << bot.gamesPlayed();
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(lines[size_t(i)].rfind("game " + std::to_string(i + 1) + " ", 0), 0u) << lines[i];
}

TEST_F(GameRun, TheBotPressesRestartAgainWhenAStrayFingerTookItsPress) {
  Launch();
  App::BotConfig bc;
  bc.games = 2;
  std::FILE* sink = std::tmpfile();
  bc.out = sink;
  App::AutoplayBot bot(*game, bc);
  bool stray = false;
  rt->Run(60 * 60 * 5, [&] {
    // Someone else's finger rests on the field when the first result screen is up: the bot's
    // first restart press only lifts it.
    if (!stray && State() == int(States::GameOver) &&
        S().footerMenu->view->state() == engine::ViewState::Shown) {
      engine::PointerInput::Inject(engine::PointerPhase::Down, FieldPoint(0));
      stray = true;
    }
    bot.BeforeFrame();
    return !bot.finished();
  });
  EXPECT_TRUE(bot.finished() && !bot.failed());
  const auto lines = ReadLines(sink);
  std::fclose(sink);
  EXPECT_EQ(Stored("TOTAL_PLAY_COUNT"), 2);
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(GameRun, ThePlayCountStopsAtTheLargestStoredNumber) {
  Launch();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  for (int32_t stored : {kMax - 1, kMax}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::SetInt(SaveDataKeys::TOTAL_PLAY_COUNT, stored);
    if (State() == int(States::Title))
      StartGame();
    else {
      TapButton(S().startButton);
      ASSERT_GE(RunUntilState(States::Input), 0);
    }
    PushOff();
    EXPECT_EQ(Stored("TOTAL_PLAY_COUNT"), kMax);
    WaitForFooter();
  }
}

TEST_F(GameRun, TheResultScreenCelebratesOnlyACountAboveTheStoredBest) {
  Launch();
  struct Game {
    int landings;
    bool newBest;
  };
  // 0 beats no best of 0; 2 beats 0; 1 and an equal 2 do not; 3 does.
  const Game games[] = {{0, false}, {2, true}, {1, false}, {2, false}, {3, true}};
  bool first = true;
  for (const Game& g : games) {
    SCOPED_TRACE(g.landings);
    if (first)
      StartGame();
    else {
      TapButton(S().startButton);
      ASSERT_GE(RunUntilState(States::Input), 0);
    }
    first = false;
    for (int i = 0; i < g.landings; ++i) LandAt(0);
    PushOff();
    WaitForFooter();
    const engine::Ref<engine::GameObject>& badge = S().uiResult->newBestBadge;
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->activeInHierarchy(), g.newBest);
    if (g.newBest) {
      EXPECT_FLOAT_EQ(badge->transform().localScale().x, 1.0f);
    }
  }
}

} // namespace Zavik::Test
