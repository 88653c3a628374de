#pragma once
// AdNetwork: the local ad network, shaped like a mobile advertising SDK. It
// initialises, makes banner views and loads interstitials; every callback and
// interstitial event arrives on the network's own thread (ServiceThread), as a
// real SDK delivers them, so callers post what they do to the main loop.
// The interstitial is a test creative of our own: while one is presented the
// screen layer draws it (Presented()) and its close button calls Close().
// The behaviour knobs (fill, latency, failures, autoclose) make every path
// reachable from the command line and in tests.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/ServiceThread.h"

namespace engine {

struct AdNetworkOptions {
  bool fill = true;            ///< false: every load reports "no fill"
  int latencyMs = 300;         ///< delay of every load and of the initialisation
  bool failLoad = false;       ///< interstitial loads fail with an error
  bool failShow = false;       ///< shows fail to open with an error
  double autoCloseSeconds = 0; ///< > 0: a presented interstitial closes itself after this
  bool fixedClock = false;     ///< latency and autoclose count on the main loop's fixed clock
};

/// An error as the network reports it.
struct AdError {
  int code = 0;
  std::string message;
  /// "Code: <code>, Message: <message>".
  std::string ToString() const;
};

/// An ad request; the game sends empty ones (no targeting, no extras).
struct AdRequest {};

enum class AdPosition { Top, Bottom };
struct AdSize {
  int widthDp = 320, heightDp = 50;
  /// The standard banner, 320 x 50 dp.
  static AdSize Banner() { return {}; }
};

class AdNetwork;
class FrameLoop;

/// A banner slot on the screen. Made, loaded and destroyed on the main thread.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
  BannerView(std::weak_ptr<AdNetwork> network, std::string unitId, AdSize size, AdPosition pos);
  /// Requests an ad into the view; it shows once the ad has arrived.
  void LoadAd(const AdRequest& request);
  /// Takes the view off the screen for good.
  void Destroy();
  bool Showing() const;
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  const std::string& unitId() const { return unitId_; }

private:
  friend class AdNetwork;
  std::weak_ptr<AdNetwork> network_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  mutable std::mutex mutex_;
  bool loaded_ = false, destroyed_ = false;
};

/// One loaded interstitial. Its two events fire on the network's thread.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
  InterstitialAd(std::weak_ptr<AdNetwork> network, std::string unitId, int serial);
  /// True when it is loaded, not destroyed and not yet shown.
  bool CanShowAd() const;
  /// Presents the creative full-screen (or reports the failure to open).
  void Show();
  void Destroy();
  /// The response information as text.
  std::string GetResponseInfo() const;
  /// Sets the handler of "full-screen content closed" (called on the network's thread).
  void SetOnClosed(std::function<void()> handler);
  /// Sets the handler of "full-screen content failed to open" (network's thread).
  void SetOnFailedToOpen(std::function<void(const AdError&)> handler);

  // The presentation side (the screen layer and the player).
  /// Seconds left before the close button appears (0 once it shows).
  double CountdownSeconds() const;
  /// The close button: ends the presentation once the countdown is over. False before that.
  bool Close();

private:
  friend class AdNetwork;
  void FireClosed();
  void FireFailed(const AdError& e);

  std::weak_ptr<AdNetwork> network_;
  std::string unitId_;
  int serial_;
  mutable std::mutex mutex_;
  bool shown_ = false, destroyed_ = false, closed_ = false;
  double shownAt_ = 0;
  std::function<void()> onClosed_;
  std::function<void(const AdError&)> onFailed_;
};

class AdNetwork : public std::enable_shared_from_this<AdNetwork> {
public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  /// Seconds the creative shows before its close button appears.
  static constexpr double kCloseCountdownSeconds = 3.0;

  static std::shared_ptr<AdNetwork> Create(AdNetworkOptions options);
  /// The network of this process (none until Install; the process reset clears it).
  static std::shared_ptr<AdNetwork> Current();
  static void Install(std::shared_ptr<AdNetwork> network);
  /// Hooks the current network's pump into the ServicePump phase of `loop` (the runtime's
  /// set-up calls it; a test calls it for a loop of its own).
  static void InstallPump(FrameLoop& loop);

  /// Starts the SDK; `onComplete` runs on the network's thread.
  void Initialize(std::function<void()> onComplete);
  /// Makes a banner view (it shows nothing until an ad is loaded into it).
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position);
  /// Loads an interstitial; `done` gets the ad or none and an error or none (network's thread).
  void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done);

  /// The interstitial presented now, if any (for the screen layer and the bot).
  std::shared_ptr<InterstitialAd> Presented() const;
  /// The banner showing now, if any.
  std::shared_ptr<BannerView> ShowingBanner() const;
  /// Fixed clock: called once a frame by the main loop with the loop's fixed-step time.
  void Pump(double seconds);
  const AdNetworkOptions& options() const { return options_; }
  double Now() const { return thread_.Now(); }
  ~AdNetwork();

private:
  explicit AdNetwork(AdNetworkOptions options);
  friend class BannerView;
  friend class InterstitialAd;
  void Present(std::shared_ptr<InterstitialAd> ad);
  void EndPresentation(const std::shared_ptr<InterstitialAd>& ad);
  void SetBanner(std::shared_ptr<BannerView> banner);
  void DropBanner(const BannerView* banner);
  ServiceThread& thread() { return thread_; }

  AdNetworkOptions options_;
  mutable std::mutex mutex_;
  std::shared_ptr<InterstitialAd> presented_;
  std::shared_ptr<BannerView> banner_;
  int loads_ = 0;
  ServiceThread thread_; // last: stops (joins) first, before the state its jobs touch goes
};

} // namespace engine
