/*
 * Drives a FeedbackPlayer through whole frames and checks its vibration, particle burst and scale
 * punch steps. Effects are observed from outside: rumbles through the Haptics counters, particles
 * by searching the scene, and the punch through the target's local scale. PlayFeedbacks runs steps
 * without delay at once, so many checks come before any frame, while delayed steps, motion and
 * settling need RunAndPeak. The target rests at scale 2 rather than 1, so a punch that settled at
 * a fixed scale of 1 would be noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/Haptics.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/fx/FeedbackParticle.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

class FeedbackPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProcessState::ResetAll(); // haptics on, nothing counted yet
    Haptics::Init();          // headless: no device, every rumble is only counted
    player_ = scene_.CreateGameObject("feedbacks")->AddComponent<FeedbackPlayer>();
    target_ = &scene_.CreateGameObject("piece")->transform();
    target_->SetLocalScale({2, 2, 2});
  }
  // Collects the live particles. Those marked for destruction stay in the scene until the end of
  // the frame, so they are left out by hand.
  std::vector<FeedbackParticle*> Particles() const {
    std::vector<FeedbackParticle*> out;
    for (auto& o : scene_.objects())
      if (auto* p = o->GetComponent<FeedbackParticle>(); p && !o->IsMarkedForDestroy())
        out.push_back(p);
    return out;
  }
  // Runs `seconds` of frames and returns the largest x scale the target reached (while it
  // exists: a test may destroy it).
  float RunAndPeak(float seconds) {
    // A Ref reads as missing once the target is deleted, where the raw target_ pointer would
    // dangle.
    Ref<Transform> target(target_);
    float peak = target ? target->localScale().x : 0.0f;
    // Frames are sixtieths of a second, with a fraction dropped: 0.25 s runs 15 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      loop_.RunFixedFrames(1);
      if (target) peak = std::max(peak, target->localScale().x);
    }
    return peak;
  }

  Scene scene_;
  FrameLoop loop_{scene_};
  FeedbackPlayer* player_ = nullptr;
  Transform* target_ = nullptr;
};

TEST_F(FeedbackPlayerTest, RunsEveryStepAtItsTime) {
  player_->Add(FeedbackStep::Vibrate(0.05f, 0.8f))
      .Add(FeedbackStep::Vibrate(0.1f, 0.4f, /*delay*/ 0.2f))
      .Add(FeedbackStep::Burst(10, 3.0f, 0.5f, Color::Hex(0xffcc00)))
      .Add(FeedbackStep::Punch(target_, 0.3f, 0.4f));

  Vec3 at{1, 5, -2};
  player_->PlayFeedbacks(at, 1.0f);
  EXPECT_EQ(Haptics::playCount(), 1u) << "steps without delay run at once";
  EXPECT_FLOAT_EQ(Haptics::lastStrength(), 0.8f);
  ASSERT_EQ(Particles().size(), 10u);
  int decorated = 0; // particles that draw themselves
  for (FeedbackParticle* p : Particles()) decorated += p->GetComponent<MeshRenderer>() ? 1 : 0;
  EXPECT_EQ(decorated, 10);
  // No frame has run yet, so the particles still sit exactly where they were emitted.
  for (FeedbackParticle* p : Particles()) EXPECT_EQ(p->transform().position(), at);
  EXPECT_TRUE(player_->isPlaying());

  // Goes past the second vibration's 0.2 s delay and well into the 0.4 s punch.
  float peak = RunAndPeak(0.25f);
  EXPECT_EQ(Haptics::playCount(), 2u);
  EXPECT_FLOAT_EQ(Haptics::lastDuration(), 0.1f);
  EXPECT_GT(peak, 2.0f * 1.2f) << "the punch swells the target";
  for (FeedbackParticle* p : Particles()) EXPECT_GT(p->transform().position().y, at.y - 1.0f);

  // 0.75 s in all, longer than the particles' 0.5 s life and the punch.
  RunAndPeak(0.5f);
  EXPECT_TRUE(Particles().empty()) << "particles remove themselves at the end of their life";
  EXPECT_EQ(target_->localScale(), (Vec3{2, 2, 2})) << "the punch settles exactly at rest";
  EXPECT_FALSE(player_->isPlaying());
}

TEST_F(FeedbackPlayerTest, IntensityScalesEveryEffect) {
  struct Case {
    float intensity;
    size_t particles;
    float strength;
    uint64_t plays;
  };
  // Intensity multiplies the burst of 8 and the strength of 0.5. At 3 that is 24 particles and
  // 1.5, cut to 1; at 0 no rumble is counted at all.
  for (Case c : {Case{1.0f, 8, 0.5f, 1}, Case{0.5f, 4, 0.25f, 1}, Case{3.0f, 24, 1.0f, 1},
                 Case{0.0f, 0, 0.0f, 0}}) {
    SCOPED_TRACE(c.intensity);
    // The counters and the step list both carry over between cases, so each case clears them
    // first.
    Haptics::ResetStats();
    player_->steps.clear();
    player_->Add(FeedbackStep::Vibrate(0.05f, 0.5f))
        .Add(FeedbackStep::Burst(8, 2.0f, 0.2f, {}))
        .Add(FeedbackStep::Punch(target_, 0.2f, 0.3f));
    player_->PlayFeedbacks({}, c.intensity);
    EXPECT_EQ(Particles().size(), c.particles);
    EXPECT_EQ(Haptics::playCount(), c.plays);
    EXPECT_FLOAT_EQ(Haptics::lastStrength(), c.strength) << "strength clamps at 1";
    float peak = RunAndPeak(0.5f);
    // The swell is relative to the rest scale of 2: at intensity 1 the expected peak is 2 * 0.2 *
    // 0.85 = 0.34 above it.
    EXPECT_NEAR(peak - 2.0f, 2.0f * 0.2f * 0.85f * std::min(c.intensity, 3.0f), 0.05f);
    EXPECT_TRUE(Particles().empty());
  }
}

TEST_F(FeedbackPlayerTest, PunchOverARunningPunchDoesNotRatchetTheScale) {
  player_->Add(FeedbackStep::Punch(target_, 0.5f, 0.3f));
  player_->PlayFeedbacks();
  RunAndPeak(0.05f);
  ASSERT_GT(target_->localScale().x, 2.0f);
  // Had this punch taken the swollen scale as its rest, the target would settle above 2 and grow
  // with each replay.
  player_->PlayFeedbacks(); // starts again from the swollen scale
  RunAndPeak(0.5f);
  EXPECT_EQ(target_->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(FeedbackPlayerTest, StopAndDisableSettleAndDropPendingSteps) {
  player_->Add(FeedbackStep::Punch(target_, 0.5f, 1.0f))
      .Add(FeedbackStep::Vibrate(0.1f, 1.0f, /*delay*/ 0.1f));
  player_->PlayFeedbacks();
  RunAndPeak(0.05f);
  // Disabled after three frames, while the punch is under way and the vibration's 0.1 s delay has
  // not run out.
  player_->gameObject().SetActive(false);
  EXPECT_EQ(target_->localScale(), (Vec3{2, 2, 2}));
  player_->gameObject().SetActive(true);
  // Runs past the time the vibration was due, to show that enabling the player again does not
  // bring it back.
  RunAndPeak(0.3f);
  EXPECT_EQ(Haptics::playCount(), 0u) << "the delayed vibration was dropped";

  player_->PlayFeedbacks();
  RunAndPeak(0.05f);
  // The same settling, this time without disabling the player.
  player_->StopFeedbacks();
  EXPECT_EQ(target_->localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(player_->isPlaying());
}

TEST_F(FeedbackPlayerTest, DestroyedPunchTargetIsSkipped) {
  player_->Add(FeedbackStep::Punch(target_, 0.5f, 0.3f));
  player_->PlayFeedbacks();
  // The object is deleted at the end of the next frame, so the player meets both a live and a
  // missing target in the frames that follow.
  Destroy(&target_->gameObject());
  RunAndPeak(0.1f); // must not touch the deleted transform
  // Only 0.1 s of the 0.3 s punch has passed, so it ended because its target went away.
  EXPECT_FALSE(player_->isPlaying());
}

TEST_F(FeedbackPlayerTest, SwitchedOffHapticsIgnoreVibrationSteps) {
  player_->Add(FeedbackStep::Vibrate(0.05f, 1.0f));
  Haptics::SetEnabled(false);
  player_->PlayFeedbacks();
  EXPECT_EQ(Haptics::playCount(), 0u);
  Haptics::SetEnabled(true);
  player_->PlayFeedbacks();
  // One, not two: a step skipped while haptics were off is not made up for later.
  EXPECT_EQ(Haptics::playCount(), 1u);
}

TEST_F(FeedbackPlayerTest, BurstsAfterResetAllFlyAsInAFreshProcess) {
  player_->Add(FeedbackStep::Burst(6, 3.0f, 0.5f, Color::Hex(0xffffff)));
  // Resets the process, plays one burst and returns the starting velocities, read before a frame
  // can change them. The player keeps its step, which belongs to the component and not to the
  // process.
  auto flight = [&] {
    ProcessState::ResetAll();
    player_->PlayFeedbacks({0, 0, 0}, 1.0f);
    std::vector<Vec3> v;
    for (FeedbackParticle* p : Particles()) {
      v.push_back(p->velocity());
      // Removes this burst, and the frame below carries out the deletion, so the next flight finds
      // its own six particles alone.
      Destroy(&p->gameObject());
    }
    loop_.RunFixedFrames(1);
    return v;
  };
  std::vector<Vec3> first = flight();
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(flight(), first) << "the particles' own generator starts from its seed again";
}

} // namespace
