#pragma once
// AdController: decides when advertising is shown at the end of a game — the
// banner after every game, an interstitial when more than 45 s have passed
// since the last attempt, neither after the no-ads purchase. The SDK is reached
// only through IAdSdk (AdSdkController on the local ad network).
//
// The 45 s rule reads an injectable clock: the device's local clock in a
// windowed run (so setting it back suppresses ads), the fixed-step clock
// (frames x 1/60 s, not stopped by the game's pause) in headless, offscreen and
// bot runs, so that those are reproducible.

#include <functional>
#include <memory>

#include "ads/IAdSdk.h"
#include "common/Singleton.h"
#include "data/DidBuyNoAdsUseCase.h"
#include "engine/reactive/Disposable.h"
#include "engine/task/Task.h"

namespace Zavik {

class AdSdkController;

class AdController : public Common::Singleton<AdController> {
public:
  /// Seconds on some clock.
  using Clock = std::function<double()>;
  /// Seconds that must pass since the last interstitial attempt before the next one.
  static constexpr double INTERSTITIAL_INTERVAL_SECONDS = 45.0;

  /// The device's local clock, seconds since the epoch.
  static double LocalClock();
  /// The main loop's fixed-step clock: frames x 1/60 s.
  static double FixedStepClock();
  /// The clock every controller made from now on reads (the local clock by default).
  static void SetDefaultClock(Clock clock);

  AdController();
  void Awake() override;
  void OnDestroy() override;

  /// Shows (reloads) the banner, or removes it after the no-ads purchase.
  void ShowBannerAdIfNeeded();
  /// Shows an interstitial if one is due; completes once it has gone (or none was ready).
  engine::Task<void> ShowInterstatialAdIfNeeded();
  void ShowBannerAd();
  void HideBanner();
  /// Awaits the SDK's showing of an interstitial.
  engine::Task<void> ShowInterstatialAd();
  /// Completes at once: the game offers no rewarded ads.
  engine::Task<void> ShowRewardedAds();

  /// Replaces the clock and restarts the wait from its current time (tests, debug panel).
  void SetClock(Clock clock);
  /// Restarts the 45 s wait from now.
  void ResetInterstitialTimer();
  /// Replaces the SDK adapter (tests).
  void SetAdSdk(IAdSdk* sdk) { _adSdk = sdk; }
  IAdSdk* AdSdk() const { return _adSdk; }

private:
  bool ShouldShowAdBanner() const;
  bool ShouldShowInterstitial() const;

  IAdSdk* _adSdk = nullptr;
  Clock clock_;
  double _lastTimeInterstitialShown = 0;
  std::shared_ptr<IDidBuyNoAdsUseCase> _didBuyNoAdsUseCase;
  engine::DisposablePtr purchaseSubscription_;
};

} // namespace Zavik
