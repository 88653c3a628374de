/*
 * Keeps an interstitial in stock and runs the banner through the ad network. Init leads to a load,
 * and a successful load stores the ad and hooks its close and failure handlers. ShowInterstitial
 * pauses the game and hands out a task; either handler then goes through EndShowing, which resumes
 * the game and completes that task, before the next load is requested. The members paused_ and
 * showing_ tie these steps together.
 */
#include "ads/AdSdkController.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace Zavik {
namespace {
AdUnitIds g_ids{"local-test/banner", "local-test/interstitial"};
std::atomic<int> g_shown{0};
[[maybe_unused]] const bool kRegistered =
    engine::ProcessState::Register("interstitials shown", [] { g_shown = 0; });
} // namespace

void AdSdkController::Configure(AdUnitIds ids) {
  // Constructors copy these ids, so an adapter that already exists keeps the ones it was made
  // with.
  g_ids = std::move(ids);
}

int AdSdkController::InterstitialsShown() {
  return g_shown;
}

AdSdkController::AdSdkController()
    : _bannerAdUnitId(g_ids.banner), _interAdUnitId(g_ids.interstitial),
      network_(engine::AdNetwork::Current()) {
  // Nothing is showing yet, so the source starts completed; otherwise a ShowInterstitial call with
  // no ad ready would return a task that stays pending.
  showing_.TrySetResult();
}

AdSdkController::~AdSdkController() {
  // Destroying the adapter during a showing must still release the pause and whoever awaits the
  // task, since the close handler is dropped along with the token.
  EndShowing();
  if (_interstitialAd) _interstitialAd->Destroy();
  if (_bannerView) _bannerView->Destroy();
}

// Callbacks run on the network's thread and must not read this adapter (it may be gone): they
// carry its lifetime token by value and post to the main loop under it.
void AdSdkController::UseNetwork(std::shared_ptr<engine::AdNetwork> network) {
  EndShowing();
  if (_interstitialAd) _interstitialAd->Destroy();
  _interstitialAd.reset();
  DestroyBannerView();
  // A fresh token: whatever the old network still delivers is dropped.
  alive_ = std::make_shared<int>(0);
  network_ = std::move(network);
  // Init comes after the new token and network are in place, because its callback captures the
  // token current at that moment.
  Init();
}

template <class F> auto AdSdkController::OnMainThread(F fn) const {
  // Arguments are stored as decayed copies, since the call runs later: an ad passed as a const
  // shared_ptr reference is kept as a shared_ptr of its own.
  return [alive = std::weak_ptr<const void>(alive_), fn = std::move(fn)](auto&&... args) {
    engine::MainThreadQueue::Post(alive,
                                  [fn, ... a = std::decay_t<decltype(args)>(args)] { fn(a...); });
  };
}

void AdSdkController::Init() {
  // Without a network the device has no ad to give: the first load fails as an empty one does.
  if (!network_) {
    LoadInterstitialAd();
    return;
  }
  network_->Initialize(OnMainThread([this] { LoadInterstitialAd(); }));
}

void AdSdkController::LoadInterstitialAd() {
  if (_interstitialAd) {
    _interstitialAd->Destroy();
    _interstitialAd.reset();
  }
  if (!network_) {
    engine::Log::Error("interstitial ad failed to load an ad with error : " +
                       engine::AdError{3, "No ad network on this device."}.ToString());
    return;
  }
  network_->LoadInterstitial(
      _interAdUnitId, engine::AdRequest{},
      OnMainThread([this](const std::shared_ptr<engine::InterstitialAd>& ad,
                          const std::optional<engine::AdError>& error) {
        // On failure the slot stays empty, as it was cleared before the request.
        if (!ad || error) {
          engine::Log::Error("interstitial ad failed to load an ad with error : " +
                             (error ? error->ToString() : std::string()));
          return;
        }
        engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
        _interstitialAd = ad;
        RegisterReloadHandler(ad);
      }));
}

void AdSdkController::RegisterReloadHandler(const std::shared_ptr<engine::InterstitialAd>& ad) {
  ad->SetOnClosed(OnMainThread([this] {
    engine::Log::Info("Interstitial Ad full screen content closed.");
    EndShowing();
    LoadInterstitialAd();
  }));
  ad->SetOnFailedToOpen(OnMainThread([this](const engine::AdError& e) {
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                       e.ToString());
    EndShowing();
    LoadInterstitialAd();
  }));
}

engine::Task<void> AdSdkController::ShowInterstitial() {
  if (_interstitialAd && _interstitialAd->CanShowAd()) {
    engine::Log::Info("Showing interstitial ad.");
    ++g_shown;
    // The game stands still under the full-screen ad; its close (or failure to open) lets go.
    showing_ = engine::TaskCompletionSource<void>();
    engine::Time::PauseGame();
    // Records that this adapter holds the pause, so that EndShowing resumes only what was paused
    // here.
    paused_ = true;
    OnFullScreenAdMessage::Instance(true).PublishGlobal();
    _interstitialAd->Show();
    return showing_.AsTask();
  }
  engine::Log::Error("Interstitial ad is not ready yet.");
  return engine::TaskCompletionSource<void>(showing_).AsTask();
}

void AdSdkController::EndShowing() {
  // Makes repeated calls harmless: without a showing there is no resume and no message. The flag
  // is cleared first, so a nested call cannot resume twice.
  if (paused_) {
    paused_ = false;
    engine::Time::ResumeGame();
    OnFullScreenAdMessage::Instance(false).PublishGlobal();
  }
  showing_.TrySetResult();
}

void AdSdkController::ShowBanner() {
  if (!_bannerView) CreateBannerView();
  // Checked again because creation leaves the view null when there is no network.
  if (_bannerView) _bannerView->LoadAd(engine::AdRequest{});
}

void AdSdkController::CreateBannerView() {
  engine::Log::Info("Creating banner view");
  if (_bannerView) DestroyBannerView();
  if (!network_) return;
  _bannerView = network_->CreateBannerView(_bannerAdUnitId, engine::AdSize::Banner(),
                                           engine::AdPosition::Top);
}

void AdSdkController::HideBanner() {
  DestroyBannerView();
}

void AdSdkController::DestroyBannerView() {
  if (!_bannerView) return;
  _bannerView->Destroy();
  _bannerView.reset();
}

engine::Task<Ads::RewardedAdResult> AdSdkController::ShowRewaredeAd() {
  throw std::logic_error("rewarded ads are not implemented");
  // Never reached, but it makes the function a coroutine, so the exception goes to the task's
  // promise.
  co_return Ads::RewardedAdResult::Error;
}

} // namespace Zavik
