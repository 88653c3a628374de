// The title, footer, in-play display and result screen as built for the
// game: presses through injected pointer events, the result timeline, the
// coin burst and flight, and the coin counter.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "ScreensFixture.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Popup.h"
#include "ui/dialogs/SettingPopup.h"

namespace screenstest {
namespace {

/// Runs frames until `done` holds (or `limit` seconds pass); returns the main-loop seconds it
/// took, or nothing when it never held.
std::optional<float> TimeUntil(FrameLoop& loop, const std::function<bool()>& done, float limit) {
  const double start = Time::time();
  for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
    loop.RunFixedFrames(1);
    if (done()) return static_cast<float>(Time::time() - start);
  }
  return std::nullopt;
}

TEST_F(ScreensTest, TitleStartPressPublishesStartOnceAndHidesTitleAndFooter) {
  EXPECT_TRUE(screens.uiTitle->view->IsVisible());
  EXPECT_TRUE(screens.footerMenu->view->IsVisible());
  EXPECT_FALSE(screens.uiInplay->gameObject().activeSelf());
  EXPECT_FALSE(screens.uiResult->gameObject().activeSelf());
  Run(0.5f);

  Tap(screens.startButton->gameObject());
  EXPECT_EQ(startMessages, 1);
  // The result screen has never been shown, so its restart listener does not exist yet.
  EXPECT_EQ(restartMessages, 0);
  Run(0.5f);
  EXPECT_FALSE(screens.uiTitle->gameObject().activeSelf());
  EXPECT_FALSE(screens.footerMenu->gameObject().activeSelf());

  // Once the title is gone, the same start button no longer starts anything.
  screens.footerMenu->view->Show();
  Run(0.5f);
  Tap(screens.startButton->gameObject());
  EXPECT_EQ(startMessages, 1);
}

TEST_F(ScreensTest, ShowScoreFadesTheBlocksInOnTheTimeline) {
  User::SetBestScore(Constants::Country::USA, 4);
  progress->CountScore().SetValue(4);
  UI::UiResult& r = *screens.uiResult;
  Task<void> task = r.ShowScore(4);
  EXPECT_TRUE(r.uiView->IsVisible());
  EXPECT_EQ(r.textCurrentScore->text(), "4");
  EXPECT_EQ(r.textBestScore->text(), "4"); // a new best shows the game's own count
  EXPECT_EQ(r._gainCoinText->text(), "+4");
  EXPECT_EQ(screens.collectionProgress->TextCount(), "0/5");

  struct Mark {
    const char* what;
    std::function<bool()> reached;
    float at;
  };
  const std::vector<Mark> marks = {
      {"count starts", [&] { return r.scoreCanvasGroup->alpha() > 0; }, 0.40f},
      {"count shown", [&] { return r.scoreCanvasGroup->alpha() >= 1; }, 0.65f},
      {"best starts", [&] { return r.bestScoreCanvasGroup->alpha() > 0; }, 1.05f},
      {"best shown", [&] { return r.bestScoreCanvasGroup->alpha() >= 1; }, 1.30f},
      {"coin starts", [&] { return r.coinCanvasGroup->alpha() > 0; }, 1.70f},
      {"coin shown", [&] { return r.coinCanvasGroup->alpha() >= 1; }, 1.95f},
      {"completed", [&] { return task.IsCompleted(); }, 2.35f},
  };
  float elapsed = 0;
  for (const Mark& m : marks) {
    std::optional<float> t = TimeUntil(loop, m.reached, 3);
    ASSERT_TRUE(t) << m.what;
    elapsed += *t;
    EXPECT_NEAR(elapsed, m.at, 2.5f * kFrame) << m.what;
    // The blocks fade in one after another: a later one is still transparent.
    if (m.at < 1.0f) {
      EXPECT_EQ(r.bestScoreCanvasGroup->alpha(), 0) << m.what;
    }
  }
  EXPECT_FALSE(task.IsFaulted());
}

struct BurstCase {
  int coins;
};

class CoinBurst : public ScreensTest, public ::testing::WithParamInterface<BurstCase> {
protected:
  void SetUp() override { Build({GetParam().coins}); }
};

TEST_P(CoinBurst, BurstFlightCountUpAndFooterFollowTheTimeline) {
  const int k = GetParam().coins;
  UI::UiResult& r = *screens.uiResult;
  // A large reward, so that the counter's first step already changes the shown digits.
  Task<void> score = r.ShowScore(300);
  ASSERT_TRUE(TimeUntil(
      loop, [&] { return score.IsCompleted(); }, 3));
  UiCoinCount& counter = *r._uiCoinCount;
  EXPECT_EQ(counter._coinText->text(), "100");

  Task<void> coin = r.ShowCoin(300);
  EXPECT_TRUE(r._flyingCoinRoot->activeSelf());
  Run(0.3f);
  // The ring: 50 units out, every (360 div K) degrees from +X; all coins visible.
  for (int i = 0; i < k; ++i) {
    const Image& c = *r._flyingCoins[static_cast<size_t>(i)];
    const float theta = static_cast<float>((360 / k) * i) * std::numbers::pi_v<float> / 180;
    EXPECT_NEAR(c.transform().localPosition().x, 50 * std::cos(theta), 1e-3f) << i;
    EXPECT_NEAR(c.transform().localPosition().y, 50 * std::sin(theta), 1e-3f) << i;
    EXPECT_FLOAT_EQ(c.alpha(), 1) << i;
  }
  // Nothing flies and nothing counts before 1.0 s.
  Run(0.6f);
  EXPECT_EQ(counter._coinText->text(), "100");

  std::optional<float> countStart = TimeUntil(
      loop, [&] { return counter._coinText->text() != "100"; }, 2);
  ASSERT_TRUE(countStart);
  EXPECT_NEAR(0.9f + *countStart, 1.0f + 0.05f * k, 2.5f * kFrame);
  std::optional<float> countEnd = TimeUntil(
      loop, [&] { return counter._coinText->text() == "400"; }, 1);
  ASSERT_TRUE(countEnd);
  EXPECT_NEAR(*countEnd, 0.5f, 2.5f * kFrame);
  // The count-up changes only the display; the balance is credited later by the game.
  EXPECT_EQ(counter.CurrentCoin(), 100);

  ASSERT_TRUE(TimeUntil(
      loop, [&] { return coin.IsCompleted(); }, 2));
  EXPECT_GE(screens.footerMenu->view->canvasGroup().alpha(), 1);
  // Every coin reaches the counter and fades out (the last ones land after the count-up).
  Run(0.2f);
  const Vec3 target = r._flyingTarget->transform().position();
  for (const Ref<Image>& c : r._flyingCoins) {
    EXPECT_NEAR((c->transform().position() - target).Magnitude(), 0, 1e-2f);
    EXPECT_FLOAT_EQ(c->alpha(), 0);
  }

  CoinRepository().AddCoin(300);
  EXPECT_EQ(counter._coinText->text(), "400");
  EXPECT_EQ(counter.CurrentCoin(), 400);
}

INSTANTIATE_TEST_SUITE_P(Coins, CoinBurst,
                         ::testing::Values(BurstCase{8}, BurstCase{7}, BurstCase{0}),
                         [](const auto& info) {
                           return std::string("K").append(std::to_string(info.param.coins));
                         });

TEST_F(ScreensTest, NoRewardNoCoinAnimationFooterRightAway) {
  UI::UiResult& r = *screens.uiResult;
  Task<void> score = r.ShowScore(0);
  ASSERT_TRUE(TimeUntil(
      loop, [&] { return score.IsCompleted(); }, 3));
  Task<void> coin = r.ShowCoin(0);
  EXPECT_EQ(r._gainCoinText->text(), "+0");
  EXPECT_FALSE(r._flyingCoinRoot->activeSelf());
  std::optional<float> t = TimeUntil(
      loop, [&] { return coin.IsCompleted(); }, 2);
  ASSERT_TRUE(t);
  EXPECT_LT(*t, 0.35f); // only the footer's own show animation
  EXPECT_EQ(r._uiCoinCount->_coinText->text(), "100");
}

TEST_F(ScreensTest, RestartPressPublishesOnceHidesResultAndFooterAndZeroesTheCount) {
  Run(0.5f);
  Tap(screens.startButton->gameObject());
  ASSERT_EQ(startMessages, 1);
  UI::UiInplay& inplay = *screens.uiInplay;
  inplay.Show();
  Frames(2);
  progress->CountScore().SetValue(6);
  EXPECT_EQ(inplay.scoreText->text(), "6");
  inplay.Hide();

  UI::UiResult& r = *screens.uiResult;
  Task<void> score = r.ShowScore(6);
  ASSERT_TRUE(TimeUntil(
      loop, [&] { return score.IsCompleted(); }, 3));
  Task<void> coin = r.ShowCoin(0);
  ASSERT_TRUE(TimeUntil(
      loop, [&] { return coin.IsCompleted(); }, 2));
  // The footer is fully opaque before it has slid all the way in; its button takes presses
  // where it is drawn, so the press waits for it to arrive.
  ASSERT_TRUE(TimeUntil(
      loop, [&] { return screens.footerMenu->view->state() == engine::ViewState::Shown; }, 1));

  Tap(screens.startButton->gameObject());
  EXPECT_EQ(restartMessages, 1);
  EXPECT_EQ(startMessages, 1); // the title has gone long ago
  EXPECT_EQ(inplay.scoreText->text(), "0");
  Run(0.5f);
  EXPECT_FALSE(r.gameObject().activeSelf());
  EXPECT_FALSE(screens.footerMenu->gameObject().activeSelf());
  Tap(screens.startButton->gameObject());
  EXPECT_EQ(restartMessages, 1);
}

TEST_F(ScreensTest, FooterShowAsyncWaitsForFullOpacity) {
  FooterMenu& footer = *screens.footerMenu;
  footer.view->HideImmediately();
  footer.view->shownAlpha = 0.9f;
  Task<void> shown = footer.ShowAsync();
  Run(1.0f);
  EXPECT_FALSE(shown.IsCompleted());
  footer.view->canvasGroup().SetAlpha(1);
  Frames(1);
  EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(ScreensTest, CoinCounterFollowsTheBalanceOutsideACountUp) {
  UiCoinCount& title = *screens.titleCoinCount;
  EXPECT_EQ(title._coinText->text(), "100");
  CoinRepository().ConsumeCoin(40); // a purchase
  EXPECT_EQ(title._coinText->text(), "60");
  EXPECT_EQ(title.CurrentCoin(), 60);
  Task<void> up = title.AddCoin(5);
  ASSERT_TRUE(TimeUntil(
      loop, [&] { return up.IsCompleted(); }, 1));
  EXPECT_EQ(title._coinText->text(), "65");
  EXPECT_EQ(title.CurrentCoin(), 60);
}

TEST_F(ScreensTest, InplayElementsStayApartAndOnScreenWhileTheNoticeIsIn) {
  UI::UiInplay& inplay = *screens.uiInplay;
  inplay.Show();
  Run(0.5f);
  MapPieceCollectionManager::OnIncrementCount::Instance(1, 5).PublishGlobal();
  Run(0.7f); // the notice has slid in and rests there for 3 s
  struct Part {
    const char* name;
    Rect rect;
  };
  auto rectOf = [](GameObject& go) { return GetRectTransform(go).ScreenRect(); };
  const std::vector<Part> parts = {
      {"count card", rectOf(inplay.scoreText->transform().parent()->gameObject())},
      {"settings", rectOf(inplay.btnSetting->gameObject())},
      {"turn", rectOf(inplay.btnRotate->gameObject())},
      {"notice", rectOf(inplay.collectionToaster->gameObject())},
  };
  for (size_t i = 0; i < parts.size(); ++i) {
    const Rect& a = parts[i].rect;
    EXPECT_TRUE(a.xMin() >= 0 && a.yMin() >= 0 && a.xMax() <= 1080 && a.yMax() <= 1920)
        << parts[i].name;
    for (size_t j = i + 1; j < parts.size(); ++j) {
      const Rect& b = parts[j].rect;
      const bool apart =
          a.xMax() < b.xMin() || b.xMax() < a.xMin() || a.yMax() < b.yMin() || b.yMax() < a.yMin();
      EXPECT_TRUE(apart) << parts[i].name << " touches " << parts[j].name;
    }
  }
}

TEST_F(ScreensTest, TheRestingNoticeLeavesNoShadowOnScreenAndShowsWhole) {
  UI::UiInplay& inplay = *screens.uiInplay;
  inplay.Show();
  Run(0.5f);
  GameObject& notice = inplay.collectionToaster->gameObject();
  Transform* card = notice.transform().Find("Card");
  ASSERT_TRUE(card);
  const Image* face = card->gameObject().GetComponent<Image>();
  ASSERT_TRUE(face && face->shadow.enabled);
  // At rest even the soft edge of the card's shadow is beyond the right edge of the screen.
  auto cardRect = [&] { return GetRectTransform(card->gameObject()).ScreenRect(); };
  const float spread = face->shadow.softness + std::fabs(face->shadow.offset.x);
  EXPECT_GE(cardRect().xMin() - spread, 1080);

  MapPieceCollectionManager::OnIncrementCount::Instance(1, 5).PublishGlobal();
  Run(0.7f);
  EXPECT_GE(cardRect().xMin(), 0);
  EXPECT_LE(cardRect().xMax() + spread * 0.5f, 1080); // shown whole, clear of the edge
  Run(3.5f);
  EXPECT_GE(cardRect().xMin() - spread, 1080); // and gone again
}

TEST_F(ScreensTest, SettingsButtonOpensAFreshDialogEachTime) {
  screens.uiInplay->Show();
  Run(0.5f);
  Tap(screens.settingButton->gameObject());
  std::vector<Popup*> open = PopupManager::VisiblePopups();
  ASSERT_EQ(open.size(), 1u);
  Ref<Popup> first = open[0];
  EXPECT_EQ(first->templateName(), "SettingPopup");
  Run(0.5f);
  Tap(first->GetComponent<SettingPopup>()->buttonClose->gameObject());
  Run(0.5f);
  EXPECT_TRUE(PopupManager::VisiblePopups().empty());
  EXPECT_FALSE(first); // closed dialogs are destroyed
  Tap(screens.settingButton->gameObject());
  open = PopupManager::VisiblePopups();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->templateName(), "SettingPopup");
}

} // namespace
} // namespace screenstest

namespace screenstest {

// Relative luminance of an sRGB colour (0 black .. 1 white).
float Luminance(Color c) {
  auto lin = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, Color under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1};
}

// The title's hint lies over the demo stack's pieces, dark and light: its letters keep their
// contrast over whatever is beneath, on every shape and in every language, and stay whole
// inside their backing, clear of the footer.
TEST_F(ScreensTest, TheTitleHintReadsOverAnythingOnEveryShapeAndLanguage) {
  GameObject* hintObject = nullptr;
  for (Text* t : screens.uiTitle->gameObject().GetComponentsInChildren<Text>())
    if (t->gameObject().name() == "HowToPlay") hintObject = &t->gameObject();
  ASSERT_NE(hintObject, nullptr);
  Text& hint = *hintObject->GetComponent<Text>();
  Image* backing = hint.transform().parent()->gameObject().GetComponent<Image>();
  ASSERT_NE(backing, nullptr) << "the hint has a backing of its own";
  for (Color beneath :
       {Color(1, 1, 1, 1), Color(0, 0, 0, 1), Color::Hex(0xE8C547), Color::Hex(0x3A6EA5)}) {
    const float c = Contrast(hint.color(), Over(backing->color(), beneath));
    EXPECT_GE(c, 4.5f) << "over " << beneath.r << "," << beneath.g << "," << beneath.b;
  }
  for (const char* lang : {"en", "ja", "zh"}) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1536, 2048},
                        std::pair{720, 1280}}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(w) + "x" + std::to_string(h));
      Localization::SetLanguage(lang);
      Screen::Set(w, h);
      Frames(2);
      EXPECT_FALSE(hint.text().empty());
      const Rect text = GetRectTransform(*hintObject).ScreenRect();
      const Rect back = GetRectTransform(backing->gameObject()).ScreenRect();
      EXPECT_TRUE(text.xMin() >= back.xMin() && text.xMax() <= back.xMax() &&
                  text.yMin() >= back.yMin() && text.yMax() <= back.yMax());
      EXPECT_TRUE(back.xMin() >= 0 && back.xMax() <= float(w));
      const Rect start = GetRectTransform(screens.startButton->gameObject()).ScreenRect();
      EXPECT_LT(back.yMax(), start.yMin()) << "the hint sits above the footer's buttons";
    }
  }
  Localization::SetLanguage("en");
  Screen::Set(1080, 1920);
}

} // namespace screenstest
