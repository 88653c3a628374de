#pragma once
// AdController: decides when advertising is shown at the end of a game. This
// build has no advertising network behind it, so every interstitial attempt
// finds no ad ready (and says so in the log) and no banner is created; the
// timing and no-ads rules are the real ones, for the SDK adapter to plug into.

#include <chrono>
#include <memory>

#include "common/Singleton.h"
#include "data/DidBuyNoAdsUseCase.h"
#include "engine/task/Task.h"

namespace Zavik {

class AdController : public Common::Singleton<AdController> {
public:
  using Clock = std::chrono::system_clock;
  /// Seconds that must pass since the last interstitial attempt before the next one.
  static constexpr double INTERSTITIAL_INTERVAL_SECONDS = 45.0;

  AdController();

  /// Shows (reloads) the banner, or removes it after the no-ads purchase.
  void ShowBannerAdIfNeeded();
  /// Shows an interstitial if one is due; completes when the attempt has been made.
  engine::Task<void> ShowInterstatialAdIfNeeded();
  /// Completes at once: the game offers no rewarded ads.
  engine::Task<void> ShowRewardedAds();

  /// The local clock the interval rule reads (tests set their own).
  std::function<Clock::time_point()> now = [] { return Clock::now(); };

private:
  bool ShouldShowAdBanner() const;
  bool ShouldShowInterstitial() const;

  Clock::time_point _lastTimeInterstitialShown;
  std::shared_ptr<IDidBuyNoAdsUseCase> _didBuyNoAdsUseCase;
};

} // namespace Zavik
