// The ads path of a windowed run: the network's thread counts latency and the automatic close
// on the wall clock, so its callbacks arrive while frames run, not between them. Built for the
// ThreadSanitizer preset, which reports any access the two threads share unguarded.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "AdsHarness.h"
#include "engine/core/Time.h"

namespace Zavik::Test {

class WindowedAds : public AdsHarness {
protected:
  /// Runs 1/60 s frames with a short real pause between them until `done` (or `limit` of wall
  /// time, a guard only); true when done.
  bool RunFramesUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      loop->RunFrame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(WindowedAds, ShowsClosesAndReloadsWhileFramesAndCallbacksOverlap) {
  const auto mainThread = std::this_thread::get_id();
  Start({.latencyMs = 20, .autoCloseSeconds = 0.2}, /*wallClock=*/true);
  ASSERT_TRUE(RunFramesUntil([&] { return adapter()->HoldsInterstitial(); }));
  for (int show = 1; show <= 3; ++show) {
    now += 46;
    auto ended = std::make_shared<bool>(false);
    engine::StartTask("show", [this, ended]() -> engine::Task<void> {
      co_await ads->ShowInterstatialAdIfNeeded();
      *ended = true;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return *ended; })) << "show " << show;
    EXPECT_EQ(AdSdkController::InterstitialsShown(), show);
    EXPECT_FALSE(engine::Time::gamePaused()) << "show " << show;
    // The next ad loads on the network's thread while frames go on.
    ASSERT_TRUE(RunFramesUntil([&] { return adapter()->HoldsInterstitial(); })) << show;
  }
  EXPECT_EQ(log.Count("Interstitial Ad full screen content closed."), 3);
  EXPECT_EQ(log.Count("Interstitial ad loaded with response"), 4);
  std::lock_guard lock(log.mutex);
  for (const auto& line : log.lines) EXPECT_EQ(line.thread, mainThread) << line.text;
}

} // namespace Zavik::Test
