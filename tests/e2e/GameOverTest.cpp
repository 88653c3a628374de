// The end of a game and the next one through scripted touches: the game over,
// the stored counts, the result screen, the coin credit and its durability,
// the restart, and the two races around them.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/PendingReward.h"
#include "tests/e2e/GameRun.h"
#include "ui/UiInplay.h"
#include "ui/UiResult.h"

namespace Zavik::Test {

TEST_F(GameRun, APiecePushedOffEndsTheGameStoresTheCountsAndCreditsAfterTheFooter) {
  Launch();
  StartGame();
  LandAt(0);
  PushOff();
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Stored("BEST_COUNT_SCORE"), 1);
  EXPECT_EQ(Stored("BEST_COUNT_SCORE_Japan"), 0);
  EXPECT_EQ(Stored("TOTAL_PLAY_COUNT"), 1);
  EXPECT_EQ(PendingReward::Pending(), 1);
  EXPECT_EQ(Coins(), 0);
  // The coins land in the frame in which the footer has become fully visible, not before.
  ASSERT_GE(RunUntil([&] { return Coins() != 0; }), 0);
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(S().footerMenu->view->canvasGroup().alpha(), 1.0f);
  EXPECT_EQ(PendingReward::Pending(), 0);
  const UI::UiResult& r = *S().uiResult;
  EXPECT_EQ(r.textCurrentScore->text(), "1");
  EXPECT_EQ(r.textBestScore->text(), "1");
  EXPECT_EQ(r._gainCoinText->text(), "+1");
  EXPECT_EQ(State(), int(States::GameOver));
  Frames(120);
  EXPECT_EQ(Coins(), 1);
  EXPECT_EQ(State(), int(States::GameOver));
}

TEST_F(GameRun, ALowerCountKeepsTheBestAndEveryGameOverCountsAPlay) {
  Launch();
  StartGame();
  LandAt(0);
  LandAt(0);
  PushOff();
  WaitForFooter();
  TapButton(S().startButton);
  ASSERT_GE(RunUntilState(States::Input), 0);
  PushOff();
  WaitForFooter();
  Frames(2);
  EXPECT_EQ(Stored("BEST_COUNT_SCORE"), 2);
  EXPECT_EQ(Stored("TOTAL_PLAY_COUNT"), 2);
  EXPECT_EQ(S().uiResult->textCurrentScore->text(), "0");
  EXPECT_EQ(S().uiResult->textBestScore->text(), "2");
  EXPECT_EQ(S().uiResult->_gainCoinText->text(), "+0");
  EXPECT_EQ(Coins(), 2);
}

TEST_F(GameRun, RestartClearsTheGameAndPutsTheCameraBackBeforeTheNextSpawn) {
  // A stack that made the camera climb. The bot builds one in some games only: the seed known
  // to give one comes first, then the others in turn, so a change in the game's dynamics makes
  // the test slower, not wrong. The seed used is printed so that a slow search gets noticed.
  float climbed = 0;
  uint64_t used = 0;
  for (uint64_t seed : {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20}) {
    Close();
    Launch(used = seed);
    BotGame(/*careful=*/20);
    climbed = W().cameraGroup->position().y;
    if (climbed > 0.5f) break;
  }
  std::printf("camera climbed %.2f in the game of seed %llu\n", climbed, (unsigned long long)used);
  ASSERT_GT(climbed, 0.5f) << "no game of the bot made the camera climb";
  ASSERT_EQ(State(), int(States::GameOver));
  TapButton(S().startButton);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(S().uiInplay->scoreText->text(), "0");
  Frames(1);
  EXPECT_TRUE(W().mapPieceManager->PieceList().empty());
  EXPECT_EQ(Piece(), nullptr);
  // A second press inside the delay starts no second game.
  Frames(10);
  TapButton(S().startButton);
  EXPECT_EQ(State(), int(States::GameOver));
  EXPECT_EQ(W().cameraGroup->position().y, climbed);
  Frames(17); // 29 frames after the restart press
  EXPECT_EQ(State(), int(States::GameOver));
  Frames(1);
  EXPECT_EQ(State(), int(States::Spawn));
  EXPECT_EQ(W().cameraGroup->position().y, 0.0f);
  EXPECT_EQ(W().mapPieceManager->PieceList().size(), 1u);
  ASSERT_GE(RunUntilState(States::Input, 40), 0);
  Frames(60);
  EXPECT_EQ(State(), int(States::Input));
  EXPECT_EQ(W().mapPieceManager->PieceList().size(), 1u);
}

TEST_F(GameRun, TheRewardOfAGameClosedBeforeTheCreditIsCreditedAtExit) {
  Launch();
  StartGame();
  LandAt(0);
  LandAt(0);
  PushOff();
  Frames(30); // the result screen is still counting
  ASSERT_EQ(Coins(), 0);
  Close();
  Launch();
  EXPECT_EQ(Coins(), 2);
  EXPECT_EQ(PendingReward::Pending(), 0);
}

TEST_F(GameRun, TheRewardOfAKilledGameIsCreditedOnceAtTheNextStart) {
  Launch();
  StartGame();
  LandAt(0);
  LandAt(0);
  PushOff();
  Frames(2);
  ASSERT_EQ(PendingReward::Pending(), 2);
  const auto killed = NewFolder();
  CopyStoreTo(killed);
  Close();
  std::filesystem::remove_all(dir);
  dir = killed;
  for (int start = 0; start < 2; ++start) {
    Launch();
    EXPECT_EQ(Coins(), 2) << "start " << start;
    EXPECT_EQ(PendingReward::Pending(), 0);
    Close();
  }
}

} // namespace Zavik::Test

namespace Zavik::Test {

// A piece that fell off, frozen by the game-over area just below the ground's edge, is out of
// sight on the result screen: nothing of it peeks out under the footer's buttons, to the right
// or to the left.
TEST_F(GameRun, AFallenPieceDoesNotPeekOutUnderTheResultScreensButtons) {
  for (float side : {7.0f, -7.0f}) {
    SCOPED_TRACE(side);
    Close();
    Launch();
    StartGame();
    LandAt(0);
    MapPiece* fallen = Piece();
    ASSERT_NE(fallen, nullptr);
    engine::Ref<MapPiece> fell(fallen);
    Drag(0, side);
    ASSERT_GE(RunUntilState(States::GameOver), 0);
    WaitForFooter();
    ASSERT_TRUE(fell);
    EXPECT_FALSE(fell->meshRenderer->enabled()) << "the fallen piece is not drawn";
    // Every piece still drawn stays clear of the footer's buttons on the screen.
    const std::vector<engine::Rect> buttons = {
        engine::GetRectTransform(S().startButton->gameObject()).ScreenRect(),
        engine::GetRectTransform(S().shopButton->gameObject()).ScreenRect(),
        engine::GetRectTransform(S().collectionButton->gameObject()).ScreenRect()};
    for (const auto& p : W().mapPieceManager->PieceList()) {
      if (!p || !p->meshRenderer || !p->meshRenderer->enabled()) continue;
      const engine::Bounds b = p->meshRenderer->bounds();
      const engine::Vec2 lo = TestSupport::ScreenPoint(*W().camera, {b.min().x, b.min().y, 0});
      const engine::Vec2 hi = TestSupport::ScreenPoint(*W().camera, {b.max().x, b.max().y, 0});
      const engine::Rect r{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                           std::fabs(hi.y - lo.y)};
      for (const engine::Rect& button : buttons) {
        const bool apart = r.xMax() < button.xMin() || button.xMax() < r.xMin() ||
                           r.yMax() < button.yMin() || button.yMax() < r.yMin();
        EXPECT_TRUE(apart) << p->ToString();
      }
    }
  }
}

} // namespace Zavik::Test
