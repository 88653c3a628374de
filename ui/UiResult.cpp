/*
 * Runs the end-of-game screen as two coroutines and turns the footer's start button into a restart
 * message. ShowScore fills in the texts, shows the view and reveals three canvas groups in turn;
 * ShowCoin then chains the coin burst, the flight to the counter, the count-up and the footer. The
 * caller has to await ShowScore before ShowCoin, because the coins belong on a screen that is
 * already up.
 */
#include "ui/UiResult.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "collection/MapPieceCollectionManager.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "game/MapPieceManager.h"
#include "game/ScoreManager.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik::UI {
namespace {

// "+12". Appended rather than "+" + to_string: GCC 12 sees a false overlap in the
// insertion that needs (-Wrestrict in release builds).
std::string SignedCount(int n) {
  std::string s = "+";
  s += std::to_string(n);
  return s;
}

} // namespace

void UiResult::Start() {
  // Never removed: the result screen lives as long as the scene.
  restartListener = footerMenu->StartButton()->OnClickAsObservable().Subscribe(
      [this](const engine::Unit&) { OnClickStart(); });
}

void UiResult::OnDestroy() {
  if (restartListener) restartListener->Dispose();
}

void UiResult::OnClickStart() {
  OnClickRestartMessage::Instance().PublishGlobal();
  uiView->Hide();
}

// Fades from whatever alpha the group has now to 1 in 0.25 s, so the caller sets the starting
// alpha. The callbacks test the reference at each step because the group may go away during the
// fade.
engine::Task<void> UiResult::FadeIn(engine::Ref<engine::CanvasGroup> group) {
  engine::CanvasGroup* g = group.get();
  co_await engine::tween::To(
      engine::Ref<engine::Object>(g), [group] { return group ? group->alpha() : 1.0f; },
      [group](float a) {
        if (group) group->SetAlpha(a);
      },
      1.0f, 0.25f);
}

engine::Task<void> UiResult::ShowScore(int rewardCoin) {
  MapPieceManager* pieces = MapPieceManager::I();
  const CountryModel* current = pieces ? pieces->CurrentCountrySetting().Value() : nullptr;
  // Checked before anything on the screen is touched, since the icon, the best count and the
  // collection progress all depend on the country.
  if (!current) throw std::runtime_error("UiResult.ShowScore: no country is selected");
  const CountryModel& model = *current;
  const Constants::Country country = model.Country;
  countryIcon->SetSprite(UiSprites::CountryIcon(model));

  // The groups are made transparent before the view is shown; otherwise the previous game's
  // visible state would flash up before the first fade.
  coinCanvasGroup->SetAlpha(0);
  bestScoreCanvasGroup->SetAlpha(0);
  scoreCanvasGroup->SetAlpha(0);

  textBestScore->SetText(std::to_string(User::GetBestScore(country)));
  textCurrentScore->SetText(std::to_string(ScoreManager::I()->GetCurrentScore()));
  footerMenu->ShowCollectionProgress(MapPieceCollectionManager::I()->CollectionDict().at(country));
  _gainCoinText->SetText(SignedCount(rewardCoin));
  if (newBestBadge) newBestBadge->SetActive(false);
  ShowDailyLine();

  uiView->Show();
  // Four waits of 400 ms and three fades of 250 ms add up to 1600 + 750 = 2350 ms.
  co_await engine::Delay(400);
  co_await FadeIn(scoreCanvasGroup);
  co_await engine::Delay(400);
  co_await FadeIn(bestScoreCanvasGroup);
  ShowNewBestIfBeaten();
  co_await engine::Delay(400);
  co_await FadeIn(coinCanvasGroup);
  co_await engine::Delay(400);
}

void UiResult::ShowDailyLine() {
  if (!textDaily) return;
  ScoreManager* scores = ScoreManager::I();
  const auto* outcome = scores && scores->DailyOutcome() ? &*scores->DailyOutcome() : nullptr;
  // Set both ways, because the line may still be active from an earlier daily game.
  textDaily->gameObject().SetActive(outcome != nullptr);
  if (!outcome) return;
  const std::string text =
      engine::Localization::Translate(outcome->counted ? "DailyCounted" : "DailyPractice");
  textDaily->SetText(engine::Localization::Fill(
      text, {std::to_string(outcome->dayResult), std::to_string(outcome->best)}));
}

void UiResult::ShowNewBestIfBeaten() {
  ScoreManager* scores = ScoreManager::I();
  if (!newBestBadge || !scores || !scores->IsNewBest()) return;
  // Pops from nothing with a little overshoot while the best count is still settling in.
  engine::Ref<engine::Transform> tr(&newBestBadge->transform());
  // Scaled to zero before it is activated, so the badge never appears at full size ahead of its
  // pop.
  tr->SetLocalScale({0, 0, 0});
  newBestBadge->SetActive(true);
  // Not awaited: its 0.35 s run inside the 400 ms wait that follows in ShowScore.
  engine::tween::Scale(tr, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
}

// Each stage is awaited before the next begins. A reward of 0 skips the coins and the count-up,
// but the footer still comes back, as its start button is the way to restart.
engine::Task<void> UiResult::ShowCoin(int rewardCoin) {
  _gainCoinText->SetText(SignedCount(rewardCoin));
  if (rewardCoin >= 1) {
    co_await SpawnFlyingCoins();
    co_await FlyToHaveCount();
    co_await _uiCoinCount->AddCoin(rewardCoin);
  }
  co_await footerMenu->ShowAsync();
}

engine::Task<void> UiResult::SpawnFlyingCoins() {
  _flyingCoinRoot->SetActive(true);
  const int k = static_cast<int>(_flyingCoins.size());
  for (int i = 0; i < k; ++i) {
    engine::Ref<engine::Image> coin = _flyingCoins[static_cast<size_t>(i)];
    if (!coin) continue;
    engine::Ref<engine::Transform> tr(&coin->transform());
    // Coins from an earlier burst were left at the counter and faded out, so position and alpha
    // are both reset here.
    tr->SetLocalPosition({0, 0, 0});
    coin->SetColor({1, 1, 1, 0});
    // The step is a whole number of degrees (integer division), so with 7 coins the last gap is
    // wider than the others.
    const float theta = static_cast<float>((360 / k) * i) * std::numbers::pi_v<float> / 180.0f;
    // A ring of radius 50 around the root: with 8 coins the step is 45 degrees, and coin 2 goes to
    // 90 degrees, about (0, 50). With 7 the step is 51 and the last gap 54. An empty list never
    // reaches the division.
    const engine::Vec3 ring{50 * std::cos(theta), 50 * std::sin(theta), 0};
    engine::tween::LocalMove(tr, ring, 0.2f);
    engine::tween::To(
        engine::Ref<engine::Object>(coin.get()), [coin] { return coin ? coin->alpha() : 1.0f; },
        [coin](float a) {
          if (coin) coin->SetAlpha(a);
        },
        1.0f, 0.1f);
  }
  // The tweens above all start together and are not awaited; this wait covers their 0.2 s and
  // leaves the ring standing for a moment.
  co_await engine::Delay(1000);
}

// Starts one coin every 50 ms without waiting for it to land. With 8 coins the method ends 400 ms
// after the first start, while a flight takes 500 ms, so the count-up begins as the first coins
// arrive. An empty slot still costs its 50 ms.
engine::Task<void> UiResult::FlyToHaveCount() {
  for (engine::Ref<engine::Image> coin : _flyingCoins) {
    if (coin) {
      // A world position, matched by Move rather than LocalMove, because the coins and the counter
      // need not share a parent.
      const engine::Vec3 target = _flyingTarget->transform().position();
      engine::Ref<engine::Transform> tr(&coin->transform());
      engine::Sequence seq = engine::tween::Sequence();
      seq.Append(engine::tween::Move(tr, target, 0.5f))
          .Append(engine::tween::To(
              engine::Ref<engine::Object>(coin.get()),
              [coin] { return coin ? coin->alpha() : 0.0f; },
              [coin](float a) {
                if (coin) coin->SetAlpha(a);
              },
              0.0f, 0.1f));
    }
    co_await engine::Delay(50);
  }
}

} // namespace Zavik::UI
