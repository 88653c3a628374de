// The screens of the local ad network and review service inside the game: each shows when its
// service asks, takes every touch while it is modal, and ends through its own button; the
// banner's top inset moves the screens' top row below it.

#include <algorithm>
#include <memory>
#include <mutex>

#include "ads/InAppReviewHelper.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/e2e/GameRun.h"
#include "ui/dialogs/UiSprites.h"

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
  /// Escape (Back on a phone) as the window system delivers it, handled in the next frame.
  void PressBack(engine::Key key = engine::Key::Escape) {
    rt->device().InjectEvent(engine::PlatformEvent::KeyPress(key));
    Frames(1);
  }
  /// A test interstitial loaded and shown; waits until its screen is up.
  void ShowInterstitial(engine::AdNetwork& net) {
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
  }
  /// A granted review flow launched; waits until the rating dialog is up.
  std::shared_ptr<engine::ReviewOperation> LaunchReview() {
    engine::ReviewServiceOptions options;
    options.latencyMs = 0;
    options.fixedClock = true;
    engine::ReviewService::Install(engine::ReviewService::Create(options));
    auto manager = engine::ReviewService::Current()->CreateManager();
    auto request = manager->RequestReviewFlow();
    EXPECT_GE(RunUntil([&] { return request->IsDone(); }), 0);
    if (!request->Info()) return nullptr;
    auto launch = manager->LaunchReviewFlow(*request->Info());
    EXPECT_GE(RunUntil([&] { return Ads().reviewDialog->activeInHierarchy(); }), 0);
    return launch;
  }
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
  ShowInterstitial(net);
  if (HasFatalFailure()) return;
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
  // It slides in: the top row glides down in small steps, never by the banner's height at once.
  const float height = engine::GetRectTransform(*Ads().banner).ScreenRect().height;
  float last = engine::GetRectTransform(setting).ScreenRect().y, largestStep = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const float y = engine::GetRectTransform(setting).ScreenRect().y;
    largestStep = std::max(largestStep, y - last);
    EXPECT_GE(y, last - 0.01f) << "the row only moves down";
    last = y;
  }
  EXPECT_LT(largestStep, height * 0.3f) << "no jump";
  const engine::Rect strip = engine::GetRectTransform(*Ads().banner).ScreenRect();
  EXPECT_NEAR(strip.y, 0, 1) << "the strip sits at the top edge";
  EXPECT_NEAR(strip.width / strip.height, 320.f / 50.f, 0.05f);
  EXPECT_NEAR(engine::UiSystem::TopInset(), strip.height, 1);
  const float topWith = engine::GetRectTransform(setting).ScreenRect().y;
  EXPECT_NEAR(topWith - topBefore, strip.height, 1);
  EXPECT_GE(topWith, strip.y + strip.height - 1) << "the settings button is below the banner";

  banner->Destroy();
  ASSERT_GE(RunUntil([&] { return !Ads().banner->activeInHierarchy(); }), 0);
  Frames(40);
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
  Frames(60); // the banner slides in
  const engine::Rect strip = engine::GetRectTransform(*Ads().banner).ScreenRect();
  EXPECT_NEAR(strip.y, notch, 1) << "the banner sits right below the notch";
  EXPECT_NEAR(engine::GetRectTransform(setting).ScreenRect().y - topBefore, notch + strip.height,
              1);

  engine::UiSystem::SetSafeArea(0, 0);
  banner->Destroy();
  ASSERT_GE(RunUntil([&] { return !Ads().banner->activeInHierarchy(); }), 0);
  Frames(60);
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

    // The stars are indexed from zero while the answers count from one: answer 5 is stars[4], and
    // 0 is the "Not now" button.
    TapButton(c.button == 0 ? Ads().notNowButton : Ads().stars[c.button - 1]);
    ASSERT_GE(RunUntil([&] { return launch->IsDone(); }), 0);
    // The service reports answers in the table's numbering, so the pressed button can be compared
    // directly.
    EXPECT_EQ(service->LastAnswer(), c.button);
    Frames(1);
    EXPECT_FALSE(Ads().reviewDialog->activeInHierarchy());
    Close();
  }
}

TEST_F(AdScreensRun, BackClosesTheAdOnlyOnceItsCloseButtonShowsAndNeverTheDialogBeneath) {
  for (engine::Key key : {engine::Key::Escape, engine::Key::AndroidBack}) {
    SCOPED_TRACE(int(key));
    Close();
    Launch();
    auto& net = Network();
    WaitForFooter();
    TapButton(S().countryButton); // a dialog beneath the ad
    Frames(30);
    ASSERT_EQ(engine::PopupManager::VisiblePopups().size(), 1u);
    ShowInterstitial(net);
    // During the countdown Back does nothing, and it does not reach the dialog beneath.
    PressBack(key);
    Frames(5);
    EXPECT_TRUE(Ads().interstitial->activeInHierarchy());
    EXPECT_NE(net.Presented(), nullptr);
    EXPECT_EQ(engine::PopupManager::VisiblePopups().size(), 1u);
    ASSERT_GE(RunUntil([&] { return Ads().closeButton->gameObject().activeInHierarchy(); }, 240),
              0);
    PressBack(key);
    ASSERT_GE(RunUntil([&] { return !Ads().interstitial->activeInHierarchy(); }, 30), 0);
    EXPECT_EQ(net.Presented(), nullptr);
    EXPECT_EQ(engine::PopupManager::VisiblePopups().size(), 1u) << "one Back, one screen";
    // The next Back goes to the dialog.
    PressBack(key);
    EXPECT_TRUE(engine::PopupManager::VisiblePopups().empty());
  }
}

TEST_F(AdScreensRun, BackOnTheRatingDialogAnswersNotNow) {
  Launch();
  auto launch = LaunchReview();
  ASSERT_TRUE(launch);
  PressBack();
  ASSERT_GE(RunUntil([&] { return launch->IsDone(); }), 0);
  EXPECT_EQ(engine::ReviewService::Current()->LastAnswer(), 0);
  Frames(1);
  EXPECT_FALSE(Ads().reviewDialog->activeInHierarchy());
}

TEST_F(AdScreensRun, TheRatingDialogShowsStarsAndTheAdsLabelIsCentred) {
  Launch();
  ASSERT_TRUE(LaunchReview());
  Frames(2);
  const float centre = float(engine::Screen::width()) / 2;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject& star = Ads().stars[i]->gameObject();
    // A star picture on each button, no digit.
    engine::Image* picture = nullptr;
    for (engine::Image* img : star.GetComponentsInChildren<engine::Image>())
      if (img->sprite() == UI::UiSprites::Star()) picture = img;
    EXPECT_NE(picture, nullptr);
    for (engine::Text* t : star.GetComponentsInChildren<engine::Text>())
      EXPECT_TRUE(t->text().empty()) << t->text();
  }
  // The five stars sit in a row centred on the screen, left to right from one star up.
  const float first =
      engine::GetRectTransform(Ads().stars[0]->gameObject()).ScreenRect().center().x;
  const float last = engine::GetRectTransform(Ads().stars[4]->gameObject()).ScreenRect().center().x;
  EXPECT_LT(first, last);
  EXPECT_NEAR((first + last) / 2, centre, 2);

  // The interstitial's "Advertisement" label is centred across the screen.
  PressBack();
  auto& net = Network();
  ShowInterstitial(net);
  engine::GameObject* label = nullptr;
  for (engine::Transform* ch : Ads().interstitial->transform().children())
    if (ch->gameObject().name() == "Advertisement") label = &ch->gameObject();
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(engine::GetRectTransform(*label).ScreenRect().center().x, centre, 2);
}

TEST_F(AdScreensRun, WithAReviewDueStartWaitsForTheRatingDialogBeforeTheNextGame) {
  Launch();
  engine::ReviewServiceOptions options;
  options.latencyMs = 300;
  options.fixedClock = true;
  engine::ReviewService::Install(engine::ReviewService::Create(options));
  InAppReviewHelper::SetAskAtNextGameOver(true);
  // This is the third game: the review is due at its game over.
  engine::PlayerPrefs::SetInt(SaveDataKeys::TOTAL_PLAY_COUNT, 2);
  StartGame();
  PushOff();
  WaitForFooter();
  // Start at once, as the footer shows: the rating dialog is still to come.
  int spawns = 0;
  auto sub = MapPiece::OnSpawnEvent::ReceiveGlobal([&](MapPiece::OnSpawnEvent&) { ++spawns; });
  TapButton(S().startButton);
  ASSERT_GE(RunUntil([&] { return Ads().reviewDialog->activeInHierarchy(); }, 120), 0);
  Frames(120);
  EXPECT_EQ(spawns, 0) << "no piece of the next game under the rating dialog";
  EXPECT_NE(State(), int(States::Input));
  TapButton(Ads().notNowButton);
  ASSERT_GE(RunUntilState(States::Input, 120), 0) << "the next game begins once it is answered";
  EXPECT_EQ(spawns, 1);
  sub->Dispose();
}

} // namespace Zavik::Test
