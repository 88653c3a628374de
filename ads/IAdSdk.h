#pragma once
// IAdSdk: what the game asks of the advertising SDK adapter.

#include "ads/Ads.h"
#include "common/BrokerMessage.h"
#include "engine/task/Task.h"

namespace Zavik {

class IAdSdk {
public:
  /// A full-screen ad began to cover the game (true) or has gone (false). The music listens:
  /// the game stands still under the ad, and so does its tune.
  class OnFullScreenAdMessage : public Common::BrokerMessage<OnFullScreenAdMessage, bool> {
  public:
    bool Covering() const { return param1; }
  };

  virtual ~IAdSdk() = default;
  /// Starts the SDK; the first interstitial loads once it is ready.
  virtual void Init() = 0;
  /// Shows the held interstitial if it can be shown; completes once it has closed, failed to
  /// open, or at once when none was ready.
  virtual engine::Task<void> ShowInterstitial() = 0;
  /// Creates the banner view if needed and loads a new ad into it.
  virtual void ShowBanner() = 0;
  /// Destroys the banner view.
  virtual void HideBanner() = 0;
  /// Not supported: fails at once.
  virtual engine::Task<Ads::RewardedAdResult> ShowRewaredeAd() = 0;
};

} // namespace Zavik
