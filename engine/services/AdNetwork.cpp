/*
 * Stands in for an advertising SDK inside the process: loads, failed shows and closes become jobs
 * on the network's ServiceThread, and the handlers are called from those jobs. Ads and banner
 * views hold the network weakly, while the network holds the current banner and the presented
 * interstitial strongly, so there is no ownership cycle. Each object guards its flags with its own
 * mutex and releases it before changing what the network presents or shows. On the fixed clock a
 * delayed job waits until Pump has moved time far enough.
 */
#include "engine/services/AdNetwork.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::mutex g_currentMutex;
std::shared_ptr<AdNetwork> g_current;

// Initialised at static start-up, just for the side effect of registering the reset, which lets go
// of the installed network.
[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("ad network", [] { AdNetwork::Install(nullptr); });

// Schedule takes seconds: 300 ms becomes 0.3. Dividing by 1000.0 keeps the fraction that integer
// division would drop.
double Latency(const AdNetworkOptions& o) {
  return o.latencyMs / 1000.0;
}
} // namespace

void AdNetwork::InstallPump(FrameLoop& loop) {
  // With a fixed clock the network's time is the main loop's fixed-step time (frames x 1/60 s,
  // which the game's pause does not stop).
  loop.AddHook(FramePhase::ServicePump, [] {
    // The time passed is absolute, not a step: frame 90 at 1/60 s gives 1.5. The local pointer
    // keeps the network alive through the call even if another is installed meanwhile.
    if (auto n = Current()) n->Pump(double(Time::frameCount()) * Time::fixedDeltaTime());
  });
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message;
}

// --- BannerView ---

BannerView::BannerView(std::weak_ptr<AdNetwork> network, std::string unitId, AdSize size,
                       AdPosition pos)
    : network_(std::move(network)), unitId_(std::move(unitId)), size_(size), position_(pos) {}

void BannerView::LoadAd(const AdRequest&) {
  auto net = network_.lock();
  if (!net) return;
  // The job holds weak pointers, so a pending load keeps neither the view nor the network alive;
  // if either is gone by then, nothing is shown.
  std::weak_ptr<BannerView> self = shared_from_this();
  // Banners always fill after the latency; their errors are the network's business.
  net->thread().Schedule(Latency(net->options()), [self, wnet = network_] {
    auto view = self.lock();
    auto n = wnet.lock();
    if (!view || !n) return;
    {
      std::lock_guard lock(view->mutex_);
      // Destroy may have run during the latency, and a destroyed view must not be marked as loaded
      // again.
      if (view->destroyed_) return;
      view->loaded_ = true;
    }
    n->SetBanner(view);
  });
}

void BannerView::Destroy() {
  {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
    loaded_ = false;
  }
  if (auto n = network_.lock()) n->DropBanner(this);
}

bool BannerView::Showing() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !destroyed_;
}

// --- InterstitialAd ---

InterstitialAd::InterstitialAd(std::weak_ptr<AdNetwork> network, std::string unitId, int serial)
    : network_(std::move(network)), unitId_(std::move(unitId)), serial_(serial) {}

// Also false once the network is gone, as nothing could present the ad then.
bool InterstitialAd::CanShowAd() const {
  std::lock_guard lock(mutex_);
  return !shown_ && !destroyed_ && !network_.expired();
}

void InterstitialAd::Show() {
  auto net = network_.lock();
  {
    std::lock_guard lock(mutex_);
    if (shown_ || destroyed_ || !net) return;
    // Set before the outcome is known, so an ad that fails to open is used up too.
    shown_ = true;
  }
  std::weak_ptr<InterstitialAd> self = shared_from_this();
  if (net->options().failShow) {
    // Even with no delay the failure goes through the service's job queue, so the handler is not
    // called from inside Show.
    net->thread().Schedule(0, [self] {
      if (auto ad = self.lock())
        ad->FireFailed({3, "The ad failed to present full screen content."});
    });
    return;
  }
  net->Present(shared_from_this());
  const double autoClose = net->options().autoCloseSeconds;
  // With 0 only Close ends the presentation. A value of 1 closes the ad after one second, since
  // this job does not look at the 3 s countdown.
  if (autoClose > 0) {
    net->thread().Schedule(autoClose, [self, wnet = network_] {
      auto ad = self.lock();
      auto n = wnet.lock();
      if (!ad || !n) return;
      {
        std::lock_guard lock(ad->mutex_);
        // The close button and this job can compete; whichever sets closed_ first ends the
        // presentation and reports it, once.
        if (ad->closed_) return;
        ad->closed_ = true;
      }
      n->EndPresentation(ad);
      ad->FireClosed();
    });
  }
}

void InterstitialAd::Destroy() {
  std::lock_guard lock(mutex_);
  destroyed_ = true;
  // A queued event that has not yet copied its handler finds an empty one and does nothing.
  onClosed_ = nullptr;
  onFailed_ = nullptr;
}

std::string InterstitialAd::GetResponseInfo() const {
  return "{ ResponseId: local-" + std::to_string(serial_) + ", AdUnit: " + unitId_ +
         ", Adapter: LocalTestCreative }";
}

void InterstitialAd::SetOnClosed(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  onClosed_ = std::move(handler);
}

void InterstitialAd::SetOnFailedToOpen(std::function<void(const AdError&)> handler) {
  std::lock_guard lock(mutex_);
  onFailed_ = std::move(handler);
}

// Before the show this is the full 3 s, which also makes Close refuse. Shown at 10.0, the ad has
// 1.8 left at 11.2 and 0 from 13.0 on.
double InterstitialAd::CountdownSeconds() const {
  auto net = network_.lock();
  std::lock_guard lock(mutex_);
  if (!net || !shown_) return AdNetwork::kCloseCountdownSeconds;
  const double left = AdNetwork::kCloseCountdownSeconds - (net->Now() - shownAt_);
  return left > 0 ? left : 0;
}

bool InterstitialAd::Close() {
  // Must stay ahead of the lock below: CountdownSeconds takes the same mutex, which is not
  // recursive.
  if (CountdownSeconds() > 0) return false;
  auto net = network_.lock();
  {
    std::lock_guard lock(mutex_);
    if (closed_ || !net) return false;
    closed_ = true;
  }
  net->EndPresentation(shared_from_this());
  std::weak_ptr<InterstitialAd> self = shared_from_this();
  // The player's press reaches the app as the SDK's event, on the SDK's thread.
  net->thread().Schedule(0, [self] {
    if (auto ad = self.lock()) ad->FireClosed();
  });
  return true;
}

void InterstitialAd::FireClosed() {
  // The handler is copied under the lock and called without it, so it may itself call Destroy or
  // SetOnClosed on this ad without deadlocking.
  std::function<void()> h;
  {
    std::lock_guard lock(mutex_);
    h = onClosed_;
  }
  if (h) h();
}

void InterstitialAd::FireFailed(const AdError& e) {
  std::function<void(const AdError&)> h;
  {
    std::lock_guard lock(mutex_);
    h = onFailed_;
  }
  if (h) h(e);
}

// --- AdNetwork ---

AdNetwork::AdNetwork(AdNetworkOptions options) : options_(options), thread_(options.fixedClock) {}

AdNetwork::~AdNetwork() = default;

std::shared_ptr<AdNetwork> AdNetwork::Create(AdNetworkOptions options) {
  return std::shared_ptr<AdNetwork>(new AdNetwork(options));
}

std::shared_ptr<AdNetwork> AdNetwork::Current() {
  std::lock_guard lock(g_currentMutex);
  return g_current;
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) {
  std::shared_ptr<AdNetwork> old;
  {
    std::lock_guard lock(g_currentMutex);
    old = std::move(g_current);
    g_current = std::move(network);
  }
  // `old` goes here, outside the lock: its thread joins.
}

void AdNetwork::Initialize(std::function<void()> onComplete) {
  thread_.Schedule(Latency(options_), std::move(onComplete));
}

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
  return std::make_shared<BannerView>(weak_from_this(), unitId, size, position);
}

void AdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&, LoadCallback done) {
  int serial;
  {
    std::lock_guard lock(mutex_);
    // Numbered at the request, so a load that fails uses up a number too: if the first gets no
    // fill, the second ad reports local-2.
    serial = ++loads_;
  }
  std::weak_ptr<AdNetwork> self = weak_from_this();
  thread_.Schedule(Latency(options_), [self, unitId, serial, done = std::move(done)] {
    auto net = self.lock();
    if (!net) return;
    // failLoad is tested first, so it decides the error when fill is off as well.
    if (net->options_.failLoad) return done(nullptr, AdError{0, "Internal error."});
    if (!net->options_.fill) return done(nullptr, AdError{3, "No fill."});
    done(std::make_shared<InterstitialAd>(self, unitId, serial), std::nullopt);
  });
}

std::shared_ptr<InterstitialAd> AdNetwork::Presented() const {
  std::lock_guard lock(mutex_);
  return presented_;
}

std::shared_ptr<BannerView> AdNetwork::ShowingBanner() const {
  std::lock_guard lock(mutex_);
  return banner_;
}

// Call it without holding mutex_: AdvanceTo returns only after the due jobs have run, and those
// jobs may need that mutex.
void AdNetwork::Pump(double seconds) {
  // Without a thread of their own the jobs run here, on either clock.
  if (thread_.fixedClock() || !ServiceThread::kThreaded) thread_.AdvanceTo(seconds);
}

void AdNetwork::Present(std::shared_ptr<InterstitialAd> ad) {
  const double now = thread_.Now();
  {
    // The start time is stored before the ad is published in presented_, so whoever gets it from
    // Presented() counts down from the right moment.
    std::lock_guard lock(ad->mutex_);
    ad->shownAt_ = now;
  }
  std::lock_guard lock(mutex_);
  presented_ = std::move(ad);
}

void AdNetwork::EndPresentation(const std::shared_ptr<InterstitialAd>& ad) {
  std::lock_guard lock(mutex_);
  // Cleared only if it is still this ad, so a late close cannot remove another one presented
  // since.
  if (presented_ == ad) presented_.reset();
}

void AdNetwork::SetBanner(std::shared_ptr<BannerView> banner) {
  std::lock_guard lock(mutex_);
  banner_ = std::move(banner);
}

void AdNetwork::DropBanner(const BannerView* banner) {
  std::lock_guard lock(mutex_);
  // The pointer is only compared, so destroying an older view leaves a newer banner in place.
  if (banner_.get() == banner) banner_.reset();
}

} // namespace engine
