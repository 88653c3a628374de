// The screens of the local ad network and review service inside the game: each shows when its
// service asks, takes every touch while it is modal, and ends through its own button; the
// banner's top inset moves the screens' top row below it.

#include <memory>
#include <mutex>

#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/e2e/GameRun.h"

namespace Zavik::Test {

class AdScreensRun : public GameRun {
protected:
  engine::AdNetwork& Network() {
    engine::AdNetworkOptions options;
    options.latencyMs = 0;
    options.fixedClock = true;
    engine::AdNetwork::Install(engine::AdNetwork::Create(options));
    return *engine::AdNetwork::Current();
  }
  UI::AdScreens& Ads() { return *S().adScreens; }
  // True when a touch at the widget's centre would land on the modal screen instead.
  static bool Covered(engine::GameObject& widget, engine::GameObject& modal) {
    engine::GameObject* hit =
        engine::UiSystem::Raycast(engine::GetRectTransform(widget).ScreenRect().center());
    return hit && hit->transform().IsChildOf(&modal.transform());
  }
};

TEST_F(AdScreensRun, InterstitialIsModalCountsDownAndClosesThroughItsButton) {
  Launch();
  auto& net = Network();
  std::mutex m;
  std::shared_ptr<engine::InterstitialAd> loaded;
  net.LoadInterstitial("unit", {}, [&](std::shared_ptr<engine::InterstitialAd> ad, auto) {
    std::lock_guard lock(m);
    loaded = std::move(ad);
  });
  ASSERT_GE(RunUntil([&] {
              std::lock_guard lock(m);
              return loaded != nullptr;
            }),
            0);
  loaded->Show();
  ASSERT_GE(RunUntil([&] { return Ads().interstitial->activeInHierarchy(); }), 0);
  EXPECT_TRUE(Covered(S().settingButton->gameObject(), *Ads().interstitial));
  EXPECT_TRUE(Ads().countdown->gameObject().activeInHierarchy());
  EXPECT_FALSE(Ads().closeButton->gameObject().activeInHierarchy()) << "no close before 3 s";

  ASSERT_GE(RunUntil([&] { return Ads().closeButton->gameObject().activeInHierarchy(); }, 240), 0);
  TapButton(Ads().closeButton);
  ASSERT_GE(RunUntil([&] { return !Ads().interstitial->activeInHierarchy(); }, 30), 0);
  EXPECT_EQ(net.Presented(), nullptr);
}

TEST_F(AdScreensRun, BannerShowsAtTheTopAndMovesTheTopRowBelowIt) {
  Launch();
  auto& net = Network();
  Frames(2);
  engine::GameObject& setting = S().settingButton->gameObject();
  const float topBefore = engine::GetRectTransform(setting).ScreenRect().y;
  auto banner = net.CreateBannerView("unit", engine::AdSize::Banner(), engine::AdPosition::Top);
  banner->LoadAd({});
  ASSERT_GE(RunUntil([&] { return Ads().banner->activeInHierarchy(); }), 0);
  Frames(2);
  const engine::Rect strip = engine::GetRectTransform(*Ads().banner).ScreenRect();
  EXPECT_NEAR(strip.y, 0, 1) << "the strip sits at the top edge";
  EXPECT_NEAR(strip.width / strip.height, 320.f / 50.f, 0.05f);
  EXPECT_NEAR(engine::UiSystem::TopInset(), strip.height, 1);
  const float topWith = engine::GetRectTransform(setting).ScreenRect().y;
  EXPECT_NEAR(topWith - topBefore, strip.height, 1);
  EXPECT_GE(topWith, strip.y + strip.height - 1) << "the settings button is below the banner";

  banner->Destroy();
  ASSERT_GE(RunUntil([&] { return !Ads().banner->activeInHierarchy(); }), 0);
  Frames(2);
  EXPECT_EQ(engine::UiSystem::TopInset(), 0);
  EXPECT_NEAR(engine::GetRectTransform(setting).ScreenRect().y, topBefore, 1);
}

// A phone's notch and home bar (the page reads them from env(safe-area-inset-*)): the top row
// moves below the notch, the footer above the home bar, and a banner sits below the notch with
// the top row below both.
TEST_F(AdScreensRun, TheSafeAreaKeepsTheTopRowBelowTheNotchAndTheBannerBelowItToo) {
  Launch();
  auto& net = Network();
  WaitForFooter();
  engine::GameObject& setting = S().settingButton->gameObject();
  engine::GameObject& start = S().startButton->gameObject();
  const float topBefore = engine::GetRectTransform(setting).ScreenRect().y;
  const engine::Rect startBefore = engine::GetRectTransform(start).ScreenRect();
  const float notch = 123, homeBar = 60; // 47 and 23 CSS px at a ratio of 2.625
  engine::UiSystem::SetSafeArea(notch, homeBar);
  Frames(2);
  EXPECT_NEAR(engine::GetRectTransform(setting).ScreenRect().y - topBefore, notch, 1);
  EXPECT_NEAR(engine::GetRectTransform(start).ScreenRect().y - startBefore.y, -homeBar, 1);
  // A dialog's shade covers the notch too.
  TapButton(S().countryButton);
  ASSERT_GE(RunUntil([] { return engine::PopupManager::IsModalOpen(); }, 60), 0);
  Frames(30);
  engine::GameObject* atTheTop = engine::UiSystem::Raycast({540, 5});
  ASSERT_TRUE(atTheTop);
  EXPECT_EQ(atTheTop->name(), "Dimmer");
  ASSERT_TRUE(engine::PopupManager::HandleBack());
  ASSERT_GE(RunUntil([] { return engine::PopupManager::VisiblePopups().empty(); }, 120), 0);
  Frames(30);

  auto banner = net.CreateBannerView("unit", engine::AdSize::Banner(), engine::AdPosition::Top);
  banner->LoadAd({});
  ASSERT_GE(RunUntil([&] { return Ads().banner->activeInHierarchy(); }), 0);
  Frames(2);
  const engine::Rect strip = engine::GetRectTransform(*Ads().banner).ScreenRect();
  EXPECT_NEAR(strip.y, notch, 1) << "the banner sits right below the notch";
  EXPECT_NEAR(engine::GetRectTransform(setting).ScreenRect().y - topBefore, notch + strip.height,
              1);

  engine::UiSystem::SetSafeArea(0, 0);
  banner->Destroy();
  ASSERT_GE(RunUntil([&] { return !Ads().banner->activeInHierarchy(); }), 0);
  Frames(2);
  EXPECT_NEAR(engine::GetRectTransform(setting).ScreenRect().y, topBefore, 1);
  EXPECT_NEAR(engine::GetRectTransform(start).ScreenRect().y, startBefore.y, 1);
}

TEST_F(AdScreensRun, RatingDialogIsModalAndAnswersTheReviewServiceThroughItsButtons) {
  struct Case {
    const char* name;
    int button; // 0: "Not now", 1..5: stars
  };
  for (const Case c : {Case{"not now", 0}, Case{"one star", 1}, Case{"five stars", 5}}) {
    SCOPED_TRACE(c.name);
    Launch();
    engine::ReviewServiceOptions options;
    options.latencyMs = 0;
    options.fixedClock = true;
    engine::ReviewService::Install(engine::ReviewService::Create(options));
    auto service = engine::ReviewService::Current();
    auto manager = service->CreateManager();
    auto request = manager->RequestReviewFlow();
    ASSERT_GE(RunUntil([&] { return request->IsDone(); }), 0);
    ASSERT_TRUE(request->Info());
    auto launch = manager->LaunchReviewFlow(*request->Info());
    ASSERT_GE(RunUntil([&] { return Ads().reviewDialog->activeInHierarchy(); }), 0);
    EXPECT_TRUE(Covered(S().settingButton->gameObject(), *Ads().reviewDialog));
    EXPECT_FALSE(launch->IsDone()) << "the launch waits for the player";

    TapButton(c.button == 0 ? Ads().notNowButton : Ads().stars[c.button - 1]);
    ASSERT_GE(RunUntil([&] { return launch->IsDone(); }), 0);
    EXPECT_EQ(service->LastAnswer(), c.button);
    Frames(1);
    EXPECT_FALSE(Ads().reviewDialog->activeInHierarchy());
    Close();
  }
}

} // namespace Zavik::Test
