// The end-of-game sequence and the interstitial: the coin animation and the credit wait until
// the full-screen ad has gone, and the game is paused while it shows.

#include "ads/AdController.h"
#include "ads/AdSdkController.h"
#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"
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
  Frames(600);
  EXPECT_EQ(Coins(), 0) << "no credit under the full-screen ad";
  ASSERT_TRUE(net.Presented()->Close());
  ASSERT_GE(RunUntil([&] { return Coins() != 0; }), 0);
  EXPECT_EQ(Coins(), 1);
  EXPECT_FALSE(engine::Time::gamePaused());
}

} // namespace Zavik::Test
