// The ad controller's rules on an injected clock, and the SDK adapter over the local network:
// its log lines, reloads, the banner, the no-ads flag and the main-thread delivery.

#include <thread>

#include "AdsHarness.h"
#include "data/PurchaseRepsitory.h"
#include "data/SaveDataKeys.h"
#include "engine/core/Time.h"
#include "engine/task/TaskCompletionSource.h"

namespace Zavik::Test {
namespace {

/// Counts show requests; each "shows" for `adSeconds` of the test's clock, then completes.
class FakeSdk : public IAdSdk {
public:
  explicit FakeSdk(double& now) : now_(now) {}
  int shows = 0;
  double adSeconds = 0;
  void Init() override {}
  engine::Task<void> ShowInterstitial() override {
    ++shows;
    now_ += adSeconds;
    co_return;
  }
  void ShowBanner() override {}
  void HideBanner() override {}
  engine::Task<Ads::RewardedAdResult> ShowRewaredeAd() override {
    co_return Ads::RewardedAdResult::Error;
  }

private:
  double& now_;
};

struct GameEnd {
  double at;            ///< clock value at the game's end (seconds after the app start)
  double adSeconds = 0; ///< how long the ad shown then (if any) stays up
};
struct IntervalCase {
  const char* name;
  std::vector<GameEnd> ends;
  std::vector<int> attemptsAfterEach; ///< running total of show requests
};

class IntervalRule : public AdsHarness {};

TEST_F(IntervalRule, AttemptsFollowTheFortyFiveSecondsFromTheLastRequest) {
  const std::vector<IntervalCase> cases = {
      {"44.9 s after start", {{44.9}}, {0}},
      {"exactly 45 s", {{45.0}}, {0}},
      {"45.1 s", {{45.1}}, {1}},
      // Shown at 46 for 30 s (closed at 76), the next game ends 20 s after the close: 50 s.
      {"a 30 s ad, then a game 20 s after its close", {{46, 30}, {96}}, {1, 2}},
      {"two games 30 s apart", {{46}, {76}}, {1, 1}},
      // Nothing ready still counts as the attempt: the wait starts again from it.
      {"not ready restarts the wait", {{46}, {80}, {91.5}}, {1, 1, 2}},
      // Set back below the last attempt: nothing until it passes that time by 45 s again.
      {"clock set back", {{46}, {10}, {90}, {91.5}}, {1, 1, 1, 2}},
  };
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double start = 1000;
    now = start;
    Start(engine::AdNetworkOptions{});
    FakeSdk sdk(now);
    ads->SetAdSdk(&sdk);
    for (size_t i = 0; i < c.ends.size(); ++i) {
      now = start + c.ends[i].at;
      sdk.adSeconds = c.ends[i].adSeconds;
      ASSERT_TRUE(RunToEnd(ads->ShowInterstatialAdIfNeeded()));
      EXPECT_EQ(sdk.shows, c.attemptsAfterEach[i]) << "after game end " << i;
    }
    ads->SetAdSdk(nullptr);
    TearDown();
  }
}

class AdSdkAdapter : public AdsHarness {};

TEST_F(AdSdkAdapter, LoadsAtStartShowsAndReloadsAfterTheClose) {
  Start({.latencyMs = 100});
  Frames(20); // init (0.1 s) + load (0.1 s)
  EXPECT_EQ(log.Count("Interstitial ad loaded with response : { ResponseId: local-1"), 1);
  ASSERT_TRUE(adapter()->HoldsInterstitial());

  now += 46;
  auto pausedBefore = engine::Time::gamePaused();
  bool ended = false;
  engine::StartTask("show", [&]() -> engine::Task<void> {
    co_await ads->ShowInterstatialAdIfNeeded();
    ended = true;
  });
  Frames(2);
  EXPECT_EQ(log.Count("Showing interstitial ad."), 1);
  EXPECT_FALSE(ended) << "the sequence waits for the close";
  EXPECT_TRUE(engine::Time::gamePaused());
  auto ad = network().Presented();
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->Close()) << "no close button during the countdown";
  Frames(int(engine::AdNetwork::kCloseCountdownSeconds * 60) + 1);
  EXPECT_TRUE(ad->Close());
  Frames(2);
  EXPECT_TRUE(ended);
  EXPECT_EQ(engine::Time::gamePaused(), pausedBefore);
  EXPECT_EQ(log.Count("Interstitial Ad full screen content closed."), 1);
  Frames(10);
  EXPECT_EQ(log.Count("Interstitial ad loaded with response : { ResponseId: local-2"), 1);
  EXPECT_EQ(AdSdkController::InterstitialsShown(), 1);
}

TEST_F(AdSdkAdapter, AFailedLoadLogsOnceAndLaterAttemptsAreNotReady) {
  Start({.latencyMs = 0, .failLoad = true});
  Frames(5);
  EXPECT_EQ(log.Count("interstitial ad failed to load an ad with error : Code: 0"), 1);
  for (int i = 0; i < 2; ++i) {
    now += 46;
    ASSERT_TRUE(RunToEnd(ads->ShowInterstatialAdIfNeeded(), 2));
  }
  Frames(30);
  EXPECT_EQ(log.Count("interstitial ad failed to load"), 1) << "a failed load is not retried";
  EXPECT_EQ(log.Count("Interstitial ad is not ready yet."), 2);
}

TEST_F(AdSdkAdapter, AFailedOpeningLogsReloadsAndLetsTheSequenceGoOn) {
  Start({.latencyMs = 0, .failShow = true});
  Frames(5);
  now += 46;
  ASSERT_TRUE(RunToEnd(ads->ShowInterstatialAdIfNeeded(), 10));
  EXPECT_EQ(log.Count("Interstitial ad failed to open full screen content with error : "), 1);
  EXPECT_FALSE(engine::Time::gamePaused());
  Frames(5);
  EXPECT_EQ(log.Count("Interstitial ad loaded with response"), 2);
}

TEST_F(AdSdkAdapter, NoAdsMeansNoInterstitialAndTheBannerGoesAtOnce) {
  Start({.latencyMs = 0});
  Frames(5);
  ads->ShowBannerAdIfNeeded();
  Frames(2);
  EXPECT_EQ(log.Count("Creating banner view"), 1);
  ASSERT_NE(network().ShowingBanner(), nullptr);
  EXPECT_EQ(network().ShowingBanner()->size().heightDp, 50);

  PurchaseRepsitory().BuyNoAds();
  EXPECT_EQ(network().ShowingBanner(), nullptr) << "gone with the purchase, not at the next end";
  EXPECT_FALSE(adapter()->HasBannerView());
  for (int i = 0; i < 3; ++i) {
    now += 100;
    ASSERT_TRUE(RunToEnd(ads->ShowInterstatialAdIfNeeded(), 2));
  }
  EXPECT_EQ(log.Count("Showing interstitial ad."), 0);
  EXPECT_EQ(log.Count("not ready"), 0);
}

TEST_F(AdSdkAdapter, EveryHandlerRunsOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  Start({.latencyMs = 50, .autoCloseSeconds = 4});
  Frames(12);
  now += 46;
  ASSERT_TRUE(RunToEnd(ads->ShowInterstatialAdIfNeeded()));
  Frames(10);
  ASSERT_GE(log.Count("Interstitial Ad full screen content closed."), 1);
  ASSERT_GE(log.Count("Interstitial ad loaded"), 2);
  std::lock_guard lock(log.mutex);
  for (const auto& line : log.lines) EXPECT_EQ(line.thread, mainThread) << line.text;
}

TEST_F(AdSdkAdapter, ACallbackAfterTheAdapterIsGoneDoesNothing) {
  Start({.latencyMs = 100});
  Frames(1);
  engine::Destroy(&ads->gameObject());
  scene->FlushDestroyed(); // the adapter goes before the network has answered
  Frames(30);
  EXPECT_EQ(log.Count("Interstitial ad loaded"), 0);
}

TEST_F(AdSdkAdapter, RewardedAdsAreNotSupportedAndTheControllerCompletesAtOnce) {
  Start();
  EXPECT_TRUE(RunToEnd(ads->ShowRewardedAds(), 1));
  auto rewarded = adapter()->ShowRewaredeAd();
  for (int f = 0; f < 2 && !rewarded.IsCompleted(); ++f) Frames(1);
  EXPECT_TRUE(rewarded.IsFaulted());
}

} // namespace
} // namespace Zavik::Test
