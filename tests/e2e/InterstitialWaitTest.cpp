// The end-of-game sequence and the interstitial: the coin animation and the credit wait until
// the full-screen ad has gone; the game is paused, deaf to touches and its music silent while it
// shows.

#include "ads/AdController.h"
#include "ads/AdSdkController.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/PopupManager.h"
#include "feedback/SoundManager.h"
#include "tests/e2e/GameRun.h"

namespace Zavik::Test {

TEST_F(GameRun, TheSequenceWaitsForTheInterstitialsCloseAndThenCredits) {
  engine::AdNetworkOptions options;
  options.latencyMs = 0;
  options.fixedClock = true;
  Launch();
  engine::AdNetwork::Install(engine::AdNetwork::Create(options));
  static_cast<AdSdkController*>(W().adController->AdSdk())
      ->UseNetwork(engine::AdNetwork::Current());
  double now = 0;
  W().adController->SetClock([&now] { return now; });
  StartGame();
  LandAt(0);
  now = 46; // the game ends more than 45 s after the start
  PushOff();
  auto& net = *engine::AdNetwork::Current();
  ASSERT_GE(RunUntil([&] { return net.Presented() != nullptr; }, 300), 0);
  EXPECT_TRUE(engine::Time::gamePaused());
  engine::AudioSource& music = *SoundManager::I()->_bgmSources;
  EXPECT_TRUE(music.isPaused()) << "the music waits under the ad";
  const size_t popups = engine::PopupManager::VisiblePopups().size();
  TapAt({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
  TapButton(S().settingButton);
  Frames(600);
  EXPECT_EQ(Coins(), 0) << "no credit under the full-screen ad";
  EXPECT_EQ(engine::PopupManager::VisiblePopups().size(), popups)
      << "a touch on the ad reaches nothing under it";
  ASSERT_TRUE(net.Presented()->Close());
  ASSERT_GE(RunUntil([&] { return Coins() != 0; }), 0);
  EXPECT_EQ(Coins(), 1);
  EXPECT_FALSE(engine::Time::gamePaused());
  EXPECT_FALSE(music.isPaused());
  EXPECT_TRUE(music.isPlaying()) << "the tune goes on where it was";
}

} // namespace Zavik::Test
