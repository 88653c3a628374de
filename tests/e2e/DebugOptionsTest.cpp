// The developer options of the debug panel, used on the running game as a click would use them:
// what each changes shows at once where the player would see it.

#include <climits>
#include <string>

#include "ads/AdController.h"
#include "ads/AdSdkController.h"
#include "ads/InAppReviewHelper.h"
#include "data/SaveDataKeys.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/DebugPanel.h"
#include "tests/e2e/GameRun.h"

namespace Zavik::Test {

using engine::DebugPanel;

// Each typed value goes through the panel and is read back as the balance: -5 is raised to 0,
// while INT_MAX has to pass unchanged, without overflowing.
TEST_F(GameRun, CoinBalanceOptionClampsToTheStoredRange) {
  Launch();
  struct Case {
    int typed, stored;
  };
  for (Case c : {Case{250, 250}, Case{-5, 0}, Case{INT_MAX, INT_MAX}, Case{0, 0}}) {
    ASSERT_TRUE(DebugPanel::Use("Coins/Balance", c.typed));
    EXPECT_EQ(Coins(), c.stored) << "typed " << c.typed;
  }
}

TEST_F(GameRun, OwningAllGroundsTakesTheShopBadgeAwayAtOnce) {
  Launch();
  ASSERT_TRUE(DebugPanel::Use("Coins/Balance", 100000));
  // The frames let the badge follow the new balance. With 100000 coins something is buyable, which
  // the two asserts below establish before the option is used.
  Frames(2);
  ASSERT_GT(S().shopDataManager->CheckBuyableItemCount(), 0);
  ASSERT_TRUE(S().shop->notificationIcon->activeSelf());
  ASSERT_TRUE(DebugPanel::Use("Shop/Own all grounds"));
  // No frame runs between the option and these checks, so the badge has to change inside the call
  // itself.
  EXPECT_EQ(S().shopDataManager->CheckBuyableItemCount(), 0);
  EXPECT_FALSE(S().shop->notificationIcon->activeSelf());
  EXPECT_EQ(Coins(), 100000) << "owning them costs nothing";
}

TEST_F(GameRun, CollectionOptionsRefreshTheProgressButtonAtOnce) {
  Launch();
  // Read before anything is completed and compared last: it shows that "50/50" came from the
  // option, not from the starting state.
  const std::string before = S().collectionProgress->TextCount();
  ASSERT_TRUE(DebugPanel::Use("Collection/Complete"));
  EXPECT_EQ(S().collectionProgress->TextCount(), "50/50");
  ASSERT_TRUE(DebugPanel::Use("Collection/Reset"));
  EXPECT_EQ(S().collectionProgress->TextCount(), "0/50");
  EXPECT_EQ(before, "0/50");
}

TEST_F(GameRun, NoAdsOptionBuysAndRevertsThroughTheUseCases) {
  Launch();
  engine::AdNetworkOptions options;
  // With no latency and a fixed clock the banner's arrival depends on frames, not on real time, so
  // the 30 frames below are a steady limit.
  options.latencyMs = 0;
  options.fixedClock = true;
  engine::AdNetwork::Install(engine::AdNetwork::Create(options));
  auto* sdk = static_cast<AdSdkController*>(W().adController->AdSdk());
  // The network is installed after the launch, so the controller is handed it explicitly before
  // the banner is asked for.
  sdk->UseNetwork(engine::AdNetwork::Current());
  W().adController->ShowBannerAd();
  Frames(30);
  ASSERT_TRUE(sdk->HasBannerView());
  ASSERT_TRUE(DebugPanel::Use("Ads/No-ads purchased", 1));
  Frames(1);
  EXPECT_EQ(Stored(SaveDataKeys::KEY_PURCHASE_NO_ADS), 1);
  EXPECT_FALSE(sdk->HasBannerView()) << "the banner goes at once";
  ASSERT_TRUE(DebugPanel::Use("Ads/No-ads purchased", 0));
  EXPECT_EQ(Stored(SaveDataKeys::KEY_PURCHASE_NO_ADS), 0);
}

TEST_F(GameRun, ReviewResetAsksAtTheNextGameOverAndTheReadoutNamesThePhysicsStep) {
  Launch();
  // The flag has to be off at the start, or the check after the reset would pass without the
  // option doing anything.
  ASSERT_FALSE(InAppReviewHelper::AskAtNextGameOver());
  ASSERT_TRUE(DebugPanel::Use("Review/Reset asked-review flag"));
  EXPECT_TRUE(InAppReviewHelper::AskAtNextGameOver());
  Frames(2);
  const auto readout = DebugPanel::ReadText("Frame/Time");
  ASSERT_TRUE(readout);
  EXPECT_NE(readout->find("fps"), std::string::npos) << *readout;
  EXPECT_NE(readout->find("physics"), std::string::npos) << *readout;
  EXPECT_FALSE(DebugPanel::Use("Frame/Time")) << "a read-only line cannot be used";
  EXPECT_FALSE(DebugPanel::Use("No/Such option"));
}

// The panel drawn over the game takes the presses on it, a finger's as much as the mouse's: a
// drag that starts on it does not move the held piece, while the same drag beside it does.
TEST_F(GameRun, ADragOnTheDebugPanelStaysWithThePanel) {
  // The last argument 0 keeps a value the environment already has; only an unset variable becomes
  // "0".
  setenv("ZAVIK_MSAA", "0", 0);
  // The size has to be set before Launch, which makes the screen the two points below are chosen
  // for.
  launchWidth = 360;
  launchHeight = 640;
  Launch(1, std::nullopt, engine::GraphicsMode::Offscreen);
  DebugPanel::SetVisible(true);
  StartGame();
  Frames(2);
  // Both points share x = 60, so the two drags travel the same way and differ only in whether they
  // start on the panel.
  const engine::Vec2 inside{60, 60}, beside{60, 560};
  ASSERT_TRUE(DebugPanel::Covers(inside)) << "the panel sits at the top left";
  ASSERT_FALSE(DebugPanel::Covers(beside));
  using E = engine::PlatformEvent;
  // Presses at `from`, moves right in four steps of 40 to 160 in all, and returns how far the
  // piece went. The distance is taken before the finger lifts, because a release can drop the
  // piece and change the state.
  auto fingerDrag = [&](engine::Vec2 from) {
    const float x0 = Piece()->transform().position().x;
    rt->device().InjectEvent(E::PointerDownAt(from, 3, engine::PointerSource::Touch));
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
      rt->device().InjectEvent(E::PointerMoveTo(from + engine::Vec2{40.0f * i, 0}, true, 3,
                                                engine::PointerSource::Touch));
      Frames(1);
    }
    const float moved = Piece()->transform().position().x - x0;
    rt->device().InjectEvent(
        E::PointerUpAt(from + engine::Vec2{160, 0}, 3, engine::PointerSource::Touch));
    Frames(1);
    return moved;
  };
  // The panel's drag comes first: it must leave the piece untouched and the state at Input, which
  // the drag beside the panel then needs.
  EXPECT_EQ(fingerDrag(inside), 0) << "the drag on the panel reached the piece";
  EXPECT_EQ(State(), int(States::Input)) << "nor did its release drop it";
  EXPECT_GT(fingerDrag(beside), 0.1f) << "a drag beside the panel moves the piece";
}

} // namespace Zavik::Test
