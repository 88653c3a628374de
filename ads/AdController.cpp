/*
 * Decides whether a banner or an interstitial goes up and hands the showing to the adapter that
 * Awake adds to the same game object. Every decision asks the no-ads use case first; the
 * interstitial then compares the clock with _lastTimeInterstitialShown. Until Awake or SetAdSdk
 * has supplied an adapter, the show and hide calls do nothing.
 */
#include "ads/AdController.h"

#include <chrono>

#include "ads/AdSdkController.h"
#include "data/PurchaseRepsitory.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace Zavik {
namespace {
AdController::Clock g_defaultClock = &AdController::LocalClock;
[[maybe_unused]] const bool kRegistered =
    engine::ProcessState::Register("ad clock", [] { g_defaultClock = &AdController::LocalClock; });
} // namespace

double AdController::LocalClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double AdController::FixedStepClock() {
  return double(engine::Time::frameCount()) * engine::Time::fixedDeltaTime();
}

void AdController::SetDefaultClock(Clock clock) {
  g_defaultClock = clock ? std::move(clock) : Clock(&AdController::LocalClock);
}

// clock_ is declared before _lastTimeInterstitialShown, so it is ready for the reading that starts
// the wait: on a new controller no interstitial is due at first.
AdController::AdController()
    : clock_(g_defaultClock), _lastTimeInterstitialShown(clock_()),
      _didBuyNoAdsUseCase(
          std::make_shared<DidBuyNoAdsUseCase>(std::make_shared<PurchaseRepsitory>())) {}

void AdController::Awake() {
  if (!CheckInstance()) return;
  auto* sdk = gameObject().AddComponent<AdSdkController>();
  _adSdk = sdk;
  // The no-ads purchase takes the banner away at once, not at the next game's end.
  purchaseSubscription_ = PurchaseRepsitory::OnPurchaseCompleteMessage::ReceiveGlobal(
      [this](PurchaseRepsitory::OnPurchaseCompleteMessage&) { ShowBannerAdIfNeeded(); });
  _adSdk->Init();
}

// The subscription's handler captures this, so it has to be disposed before the controller goes.
void AdController::OnDestroy() {
  if (purchaseSubscription_) purchaseSubscription_->Dispose();
  purchaseSubscription_.reset();
  _adSdk = nullptr;
}

void AdController::SetClock(Clock clock) {
  clock_ = std::move(clock);
  _lastTimeInterstitialShown = clock_();
}

void AdController::ResetInterstitialTimer() {
  _lastTimeInterstitialShown = clock_();
}

bool AdController::ShouldShowAdBanner() const {
  return !_didBuyNoAdsUseCase->Execute(Unit{});
}

bool AdController::ShouldShowInterstitial() const {
  if (_didBuyNoAdsUseCase->Execute(Unit{})) return false;
  // The comparison is strict: with the last attempt at 100, a reading of 145 is still too early
  // and 145.5 is due.
  return clock_() - _lastTimeInterstitialShown > INTERSTITIAL_INTERVAL_SECONDS;
}

void AdController::ShowBannerAdIfNeeded() {
  if (ShouldShowAdBanner())
    ShowBannerAd();
  else
    HideBanner();
}

void AdController::ShowBannerAd() {
  if (_adSdk) _adSdk->ShowBanner();
}

void AdController::HideBanner() {
  if (_adSdk) _adSdk->HideBanner();
}

engine::Task<void> AdController::ShowInterstatialAdIfNeeded() {
  if (!ShouldShowInterstitial()) co_return;
  // The wait restarts from the request, not from the close: a long ad does not delay the next.
  const double requested = clock_();
  co_await ShowInterstatialAd();
  // Stored even if no ad was ready. A request at 100 whose ad closes at 130 makes the next one due
  // after 145, not 175.
  _lastTimeInterstitialShown = requested;
}

engine::Task<void> AdController::ShowInterstatialAd() {
  if (_adSdk) co_await _adSdk->ShowInterstitial();
}

engine::Task<void> AdController::ShowRewardedAds() {
  co_return;
}

} // namespace Zavik
