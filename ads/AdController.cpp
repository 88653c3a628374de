#include "ads/AdController.h"

#include "data/PurchaseRepsitory.h"
#include "engine/core/Log.h"

namespace Zavik {

AdController::AdController()
    : _lastTimeInterstitialShown(Clock::now()),
      _didBuyNoAdsUseCase(
          std::make_shared<DidBuyNoAdsUseCase>(std::make_shared<PurchaseRepsitory>())) {}

bool AdController::ShouldShowAdBanner() const {
  return !_didBuyNoAdsUseCase->Execute(Unit{});
}

bool AdController::ShouldShowInterstitial() const {
  if (_didBuyNoAdsUseCase->Execute(Unit{})) return false;
  const std::chrono::duration<double> since = now() - _lastTimeInterstitialShown;
  return since.count() > INTERSTITIAL_INTERVAL_SECONDS;
}

void AdController::ShowBannerAdIfNeeded() {
  // No advertising network in this build: there is no banner to load or remove.
  (void)ShouldShowAdBanner();
}

engine::Task<void> AdController::ShowInterstatialAdIfNeeded() {
  if (!ShouldShowInterstitial()) co_return;
  // No network means no interstitial is ever loaded; the attempt still restarts the interval.
  engine::Log::Error("Interstitial ad is not ready yet.");
  _lastTimeInterstitialShown = now();
  co_return;
}

engine::Task<void> AdController::ShowRewardedAds() {
  co_return;
}

} // namespace Zavik
