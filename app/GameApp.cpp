#include "app/GameApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ads/AdController.h"
#include "ads/AdSdkController.h"
#include "ads/InAppReviewHelper.h"
#include "app/AutoplayBot.h"
#include "app/PageProbe.h"
#include "app/SceneAssembly.h"
#include "app/ScreenshotTour.h"
#include "engine/app/BrowserLoop.h"
#include "engine/app/Runtime.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"

namespace Zavik::App {
namespace {
// The ad unit ids are the network's configuration, kept with the assets.
void ConfigureAdUnits() {
  auto doc = engine::JsonDocument::Load(engine::AssetPaths::Resolve("ads.json"));
  const engine::JsonValue root = doc.root();
  AdUnitIds ids;
  ids.banner = std::string(root["bannerAdUnitId"].asString("local-test/banner"));
  ids.interstitial = std::string(root["interstitialAdUnitId"].asString("local-test/interstitial"));
  AdSdkController::Configure(ids);
}

// The local ad network and review service are development stand-ins: a player's run (the
// window, the web page) installs neither unless asked, and the ad controller then meets an SDK
// with no ad to give. Headless, offscreen and bot runs count ad time on the fixed-step clock, so
// that a seeded run prints the same lines every time; a player's window reads the device's clock.
void StartAdNetwork(const CommandLine& cl) {
  const bool fixed = cl.mode != RunMode::Window || cl.autoplayGames > 0 || !cl.tourDir.empty();
  if (cl.ads) {
    engine::AdNetworkOptions options = *cl.ads;
    options.fixedClock = fixed;
    engine::AdNetwork::Install(engine::AdNetwork::Create(options));
  }
  AdController::SetDefaultClock(fixed ? AdController::Clock(&AdController::FixedStepClock)
                                      : AdController::Clock(&AdController::LocalClock));
  ConfigureAdUnits();
  if (UsesLocalReview(cl)) {
    engine::ReviewServiceOptions review;
    review.mode = cl.review.value_or(engine::ReviewMode::Ok);
    review.fixedClock = fixed;
    engine::ReviewService::Install(engine::ReviewService::Create(review));
  }
  InAppReviewHelper::SetAskAtNextGameOver(cl.reviewAsk);
}
} // namespace

int RunGame(engine::Runtime& runtime, const CommandLine& cl) {
  StartAdNetwork(cl);
  std::string error;
  auto game = AssembleScene(runtime, &error);
  if (!game) {
    std::fprintf(stderr, "zavik: cannot build the scene: %s\n", error.c_str());
    return 1;
  }
  std::optional<int64_t> frames = cl.frames;
  if (!cl.country.empty()) {
    // The first frame runs every component's start-up; then the choice applies as if made in
    // the country dialog.
    runtime.Run(1);
    SelectCountry(cl.country);
    if (frames) *frames = std::max<int64_t>(0, *frames - 1);
  }
  if (cl.dailyDay) {
    if (cl.country.empty()) {
      runtime.Run(1);
      if (frames) *frames = std::max<int64_t>(0, *frames - 1);
    }
    StartDaily(*game, *cl.dailyDay);
  }
  int status = 0;
  if (!cl.tourDir.empty()) {
    status = RunScreenshotTour(runtime, *game, cl.tourDir);
  } else if (cl.autoplayGames > 0) {
    BotConfig bc;
    bc.games = cl.autoplayGames;
    bc.trace = std::getenv("ZAVIK_BOT_TRACE") != nullptr;
    bc.full = cl.full;
    AutoplayBot bot(*game, bc);
    runtime.Run(frames, [&] {
      bot.BeforeFrame();
      return !bot.finished();
    });
    bot.PrintSummary();
    // SIGINT and SIGTERM are the way to stop a bot run early: a clean exit, not a failure.
    if (bot.failed() || (!bot.finished() && !engine::Runtime::signalled())) status = 1;
  } else {
    runtime.Run(frames);
  }
  if (!cl.screenshot.empty()) {
    if (!runtime.SaveScreenshot(cl.screenshot)) {
      std::fprintf(stderr, "zavik: could not write the screenshot %s\n", cl.screenshot.c_str());
      status = 1;
    }
  }
  runtime.Shutdown();
  if (engine::Runtime::signalled()) engine::Log::Info("Stopped by a signal after the quit step");
  engine::AdNetwork::Install(nullptr);
  engine::ReviewService::Install(nullptr);
  return status;
}

int StartGameInBrowser(std::unique_ptr<engine::Runtime> runtime, const CommandLine& cl) {
  // The page's own switch for the stand-ins arrives as --ads local.
  StartAdNetwork(cl);
  // The page brings some files after its first frame: the scene's loaders must know them as
  // arriving, not missing.
  engine::BrowserLoop::MarkLaterAssets();
  std::string error;
  auto game = AssembleScene(*runtime, &error);
  if (!game) {
    std::fprintf(stderr, "zavik: cannot build the scene: %s\n", error.c_str());
    return 1;
  }
  // A page plays until it is closed: no frame count, bot or screenshot.
  auto scene = std::make_shared<GameScene>(std::move(*game));
  engine::BrowserLoop::SetProbe([raw = scene.get()] { return DescribeForPage(*raw); });
  engine::BrowserLoop::Start(std::move(runtime), scene);
  return 0;
}

} // namespace Zavik::App
