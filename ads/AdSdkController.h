#pragma once
// AdSdkController: IAdSdk over the ad network (engine/services/AdNetwork). It
// keeps one interstitial loaded and reloads it after each showing, and makes,
// reloads and destroys the banner. The network calls back on its own thread;
// every handler is posted to the main loop (MainThreadQueue) under this
// adapter's lifetime token, so its state is only touched on the main thread and
// a callback arriving after the adapter is gone does nothing.

#include <memory>
#include <string>

#include "ads/IAdSdk.h"
#include "engine/core/Component.h"
#include "engine/services/AdNetwork.h"
#include "engine/task/TaskCompletionSource.h"

namespace Zavik {

/// The two ad unit identifiers (set from the assets' ads.json at start-up).
struct AdUnitIds {
  std::string banner;
  std::string interstitial;
};

class AdSdkController : public engine::Component, public IAdSdk {
public:
  /// The ids every adapter made from now on uses.
  static void Configure(AdUnitIds ids);
  /// Interstitials shown in this process ("Showing interstitial ad." lines).
  static int InterstitialsShown();

  AdSdkController();
  ~AdSdkController() override;

  void Init() override;
  engine::Task<void> ShowInterstitial() override;
  void ShowBanner() override;
  void HideBanner() override;
  engine::Task<Ads::RewardedAdResult> ShowRewaredeAd() override;

  /// Moves to `network` (dropping what the old one gave) and starts it (tests, debug tools).
  void UseNetwork(std::shared_ptr<engine::AdNetwork> network);
  /// True while an interstitial is held (loaded and not yet shown).
  bool HoldsInterstitial() const { return _interstitialAd != nullptr; }
  /// True while a banner view exists.
  bool HasBannerView() const { return _bannerView != nullptr; }

private:
  void CreateBannerView();
  void DestroyBannerView();
  void LoadInterstitialAd();
  void RegisterReloadHandler(const std::shared_ptr<engine::InterstitialAd>& ad);
  /// A callback for the network that runs `fn` (with its arguments) on the main thread at the
  /// next drain, unless this adapter is gone by then.
  template <class F> auto OnMainThread(F fn) const;
  void EndShowing();

  std::string _bannerAdUnitId;
  std::string _interAdUnitId;
  std::shared_ptr<engine::BannerView> _bannerView;
  std::shared_ptr<engine::InterstitialAd> _interstitialAd;
  std::shared_ptr<engine::AdNetwork> network_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  engine::TaskCompletionSource<void> showing_; // completes when the shown ad has gone
  bool paused_ = false;
};

} // namespace Zavik
