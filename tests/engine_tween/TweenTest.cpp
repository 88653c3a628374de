/*
 * Drives tweens through a frame loop that advances in fixed frames of 1/60 s, then compares the
 * tweened values, callback counts and handle states with results worked out by hand. The fixture
 * owns the scene and the loop and resets the process state around each test. A test builds tweens
 * over captured locals or scene transforms, and nothing moves until it runs frames, except where a
 * kill asks for completion. The easing curves are checked separately by direct evaluation, without
 * a loop. Frame counts are thus times: 15 frames are 0.25 s and 30 are 0.5 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LoopWith.h"

using namespace engine;

namespace {

// The members are constructed before SetUp runs, so its reset happens with the loop already
// installed, and the loop must still tick tweens afterwards. TearDown resets while scene and loop
// still exist, but after the test body's locals are gone. Since a reset runs kill callbacks, a
// test must not leave a live tween whose OnKill captures a local.
class TweenTest : public ::testing::Test {
protected:
  void SetUp() override { ProcessState::ResetAll(); }
  void TearDown() override { ProcessState::ResetAll(); }
  /// A float tween of `value` with a linear curve, counting its callbacks.
  Tween Linear(float& value, float end, float duration) {
    // Both lambdas hold a reference to the caller's float, so it must outlive every frame in which
    // the tween can run.
    return tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  // Declared before the loop, which takes it by reference: members are built in this order and
  // destroyed in reverse.
  Scene scene;
  Zavik::TestSupport::LoopWith<&MainLoopTimers::Install, &TweenEngine::Install> loop{scene};
};

struct EaseCase {
  Ease ease;
  // Most in-out curves are sampled away from the middle, since a symmetric one gives 0.5 there
  // whatever its shape. InOutQuart at 0.75 is 1 - 8 × 0.25^4 = 0.96875.
  float at;
  float expected;
};

TEST(EaseTest, EndPointsAndKnownValues) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends must be exact, not just near, because other tests expect tweens to land on their
    // end value with no error. The plain InExpo formula 2^(10(t - 1)) gives about 0.00098 at 0, so
    // it needs its own case there.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-5);
    // No jumps: near the ends and across the middle of the in-out curves.
    EXPECT_NEAR(Evaluate(c.ease, 1e-6f), 0.0f, 2e-3);
    // The tolerance leaves room for steep curves: InCirc is still about 0.0014 short of 1 at this
    // distance from the end.
    EXPECT_NEAR(Evaluate(c.ease, 1 - 1e-6f), 1.0f, 2e-3);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f - 1e-6f), Evaluate(c.ease, 0.5f + 1e-6f), 5e-3);
  }
}

TEST_F(TweenTest, FloatTweenRunsOnMainLoopTimeAndLandsExactly) {
  float v = 0;
  int updates = 0, completes = 0;
  Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 10, 0.5f)
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++completes; });
  // The tween above sets no ease, so the 7.5 below rests on this default: 1 - (1 - 0.5)^2 = 0.75
  // of the way to 10.
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  loop.RunFixedFrames(15); // 0.25 s: OutQuad is three quarters of the way
  EXPECT_NEAR(v, 7.5f, 1e-3);
  EXPECT_TRUE(t.IsPlaying());
  loop.RunFixedFrames(15);
  EXPECT_EQ(v, 10.0f);
  // The landing frame counts as an update too, so 0.5 s gives 30 updates as well as one
  // completion.
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  loop.RunFixedFrames(5);
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenStartedInCallbackOrUpdateWaitsForNextFrame) {
  float a = 0, b = 0;
  Tween second;
  // The first tween lasts one frame, so its completion creates the second in the middle of a tick.
  // The next frame then covers 1/60 s of 2/60 s, which puts b at 0.5.
  Linear(a, 1, 1.0f / 60).OnComplete([&] { second = Linear(b, 1, 2.0f / 60); });
  loop.RunFixedFrames(1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f); // created during the tick: not advanced in it
  loop.RunFixedFrames(1);
  EXPECT_NEAR(b, 0.5f, 1e-4);

  // Started between frames or during the frame before the tick: counts from the next frame, so
  // a 0.5 s tween started at time T ends exactly when time reaches T + 0.5.
  float c = 0;
  const double start = Time::time();
  Tween t = Linear(c, 1, 0.5f);
  int frames = 0;
  while (t.IsActive()) {
    loop.RunFixedFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_NEAR(Time::time() - start, 0.5, 1e-5);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallback) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> events;
  Tween ta = Linear(a, 1, 0.5f);
  Sequence seq = tween::Sequence();
  // Append places a member at the current end and Join starts it together with the previous one.
  // Here a runs 0 to 0.5 s, b 0 to 0.25 s, the interval lasts until 1.5 s, c runs until 2.0 s and
  // the callback sits at 2.0 s.
  seq.Append(ta)
      .Join(Linear(b, 1, 0.25f))
      .AppendInterval(1.0f)
      .Append(Linear(c, 1, 0.5f))
      .AppendCallback([&] { events.push_back("callback"); });
  seq.OnComplete([&] { events.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

  loop.RunFixedFrames(15); // 0.25
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_EQ(b, 1.0f);
  loop.RunFixedFrames(15); // 0.5
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(ta.IsActive());
  loop.RunFixedFrames(30); // 1.0, inside the interval
  EXPECT_EQ(c, 0.0f);
  c = 5; // the last member reads its start value only when the timeline reaches it
  loop.RunFixedFrames(45); // 1.75
  // Half way from the new start 5 to the end 1 is 3; a start value read at creation would have
  // given 0.5.
  EXPECT_NEAR(c, 3.0f, 1e-3);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(seq.IsPlaying());
  loop.RunFixedFrames(15); // 2.0
  EXPECT_EQ(c, 1.0f);
  // Both fall due at 2.0 s, and the timeline's own callback must come before the sequence's
  // completion.
  EXPECT_EQ(events, (std::vector<std::string>{"callback", "complete"}));
  EXPECT_FALSE(seq.IsPlaying());
}

TEST_F(TweenTest, SequenceDelayAndInsert) {
  float a = 0, b = 0;
  Sequence seq = tween::Sequence();
  // The inserted member stretches the timeline to 1.0 s, so the append lands there and not at 0.
  // The delay shifts the whole timeline: after 75 frames, 1.25 - 0.5 = 0.75 s of it have passed.
  seq.Insert(0.5f, Linear(b, 1, 0.5f)).Append(Linear(a, 1, 0.5f));
  seq.SetDelay(0.5f);
  loop.RunFixedFrames(30);
  EXPECT_EQ(a, 0.0f);
  loop.RunFixedFrames(45); // 0.75 into the timeline: b half way, a (appended at 1.0) waiting
  EXPECT_NEAR(b, 0.5f, 1e-3);
  EXPECT_EQ(a, 0.0f);
  loop.RunFixedFrames(30); // 1.25
  EXPECT_EQ(b, 1.0f);
  EXPECT_NEAR(a, 0.5f, 1e-3);
}

TEST_F(TweenTest, ResetAllKillsEveryTween) {
  float v = 0;
  int kills = 0;
  Tween t = Linear(v, 1, 1.0f).OnKill([&] { ++kills; });
  loop.RunFixedFrames(30);
  ProcessState::ResetAll();
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
  // The loop keeps running after a reset, and the killed tween must not write to v again.
  loop.RunFixedFrames(30);
  EXPECT_NEAR(v, 0.5f, 1e-4);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  float v = 0, w = 0;
  int completes = 0, kills = 0;
  Tween t = Linear(v, 1, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  loop.RunFixedFrames(30);
  // A plain kill leaves the value where it is and reports OnKill but not OnComplete.
  t.Kill();
  EXPECT_NEAR(v, 0.5f, 1e-4);
  EXPECT_FALSE(t.IsActive());
  loop.RunFixedFrames(30);
  EXPECT_NEAR(v, 0.5f, 1e-4);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  t.Kill(true); // an ended tween ignores further kills
  EXPECT_EQ(completes, 0);

  Tween u = Linear(w, 1, 1.0f).OnComplete([&] { ++completes; });
  u.Kill(true); // before it ever advanced: still lands on its end value
  EXPECT_EQ(w, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(u.IsComplete());
}

TEST_F(TweenTest, KillFromInsideCallbacksIsSafe) {
  float a = 0, b = 0, c = 0;
  Tween ta, tb, tc;
  ta = Linear(a, 1, 1.0f);
  tb = Linear(b, 1, 1.0f);
  // The callback is attached once both handles are assigned, because it captures the variables and
  // reads them when it runs. The engine has to keep the running callback alive after its last
  // outside handle is dropped.
  ta.OnUpdate([&] {
    ta.Kill();     // itself
    tb.Kill(true); // a later one in the same tick
    ta = Tween();  // and drops the last outside handle to itself
  });
  // A member's completion kills the sequence that plays it.
  Sequence seq = tween::Sequence();
  seq.Append(Linear(c, 1, 1.0f / 60).OnComplete([&] { seq.Kill(); }));
  seq.Append(tc = Linear(c, 2, 1.0f));
  loop.RunFixedFrames(3);
  EXPECT_GT(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
  // Had the second member started, c would be about 1.03 after two more frames.
  EXPECT_EQ(c, 1.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(tc.IsActive()); // killing a sequence kills its members
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsSilently) {
  GameObject* go = scene.CreateGameObject("piece");
  int callbacks = 0;
  // All three callbacks share one counter, so a completion or kill reported after the target is
  // gone would show up as an extra count.
  Tween t = tween::LocalMove(&go->transform(), {10, 0, 0}, 1.0f)
                .OnUpdate([&] { ++callbacks; })
                .OnComplete([&] { ++callbacks; })
                .OnKill([&] { ++callbacks; });
  loop.RunFixedFrames(10);
  EXPECT_EQ(callbacks, 10);
  Destroy(go);
  loop.RunFixedFrames(1); // still alive during this frame's tick; flushed at its end
  EXPECT_EQ(callbacks, 11);
  loop.RunFixedFrames(60);
  EXPECT_EQ(callbacks, 11);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsComplete());
  t.Kill(true); // nothing to complete any more
  EXPECT_EQ(callbacks, 11);
}

TEST_F(TweenTest, TransformTweensLandExactlyInTheirSpace) {
  GameObject* parent = scene.CreateGameObject("parent");
  parent->transform().SetLocalPosition({100, 0, 0});
  GameObject* go = scene.CreateGameObject("child", &parent->transform());
  Transform* tr = &go->transform();
  tr->SetLocalScale({0, 0, 0});
  tween::Move(tr, {1, 2, 3}, 0.3f).SetEase(Ease::InOutBack);
  tween::Scale(tr, 0.7f, 0.5f).SetEase(Ease::OutBounce);
  loop.RunFixedFrames(30);
  EXPECT_NEAR(tr->position().x, 1, 1e-4);
  // Move works in world space: world x 1 under a parent at 100 is local -99. That conversion is
  // why positions get a tolerance while the scale is compared exactly.
  EXPECT_NEAR(tr->localPosition().x, -99, 1e-4);
  EXPECT_EQ(tr->localScale(), (Vec3{0.7f, 0.7f, 0.7f}));

  tween::LocalMoveX(tr, -450, 0.25f);
  tween::LocalMoveY(tr, 5, 0.25f).SetRelative();
  // The delay lets the two axis tweens finish first; while waiting, this tween must not write the
  // position, or the x check after 15 frames would fail.
  tween::LocalMove(tr, {0, 0, 9}, 0.5f).SetEase(Ease::OutElastic).SetDelay(0.25f);
  loop.RunFixedFrames(15);
  EXPECT_EQ(tr->localPosition().x, -450.0f);
  EXPECT_NEAR(tr->localPosition().y, 2 + 5, 1e-4);
  loop.RunFixedFrames(30);
  EXPECT_EQ(tr->localPosition(), (Vec3{0, 0, 9}));
}

TEST_F(TweenTest, RelativeLocalYDropsWithDelaysLandOnAuthoredPlaces) {
  // Children are raised, then each drops back by the same amount, the last one first.
  const float kHeight = 7.5f, kDuration = 1.0f, kInterval = 0.025f;
  std::vector<Transform*> kids;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = scene.CreateGameObject(std::string("k").append(std::to_string(i)));
    go->transform().SetLocalPosition({float(i), 0.3f * i, 0});
    kids.push_back(&go->transform());
  }
  std::vector<Tween> drops;
  for (int k = 0; k < 3; ++k) {
    // Runs from the last child to the first, so kids[2] drops at once and kids[0] waits 2 × 0.025
    // = 0.05 s.
    Transform* t = kids[2 - k];
    Vec3 p = t->localPosition();
    // The child is raised before its tween is made, so the relative drop of the same height brings
    // it back to its authored y.
    p.y += kHeight;
    t->SetLocalPosition(p);
    drops.push_back(tween::LocalMoveY(t, -kHeight, kDuration)
                        .SetRelative()
                        .SetEase(Ease::OutSine)
                        .SetDelay(k * kInterval));
  }
  loop.RunFixedFrames(1); // 0.0167 s: the third drop (delay 0.05 s) has not begun
  EXPECT_EQ(kids[0]->localPosition().y, 0.0f + kHeight);
  EXPECT_LT(kids[2]->localPosition().y, 0.6f + kHeight);
  loop.RunFixedFrames(63); // 1.0667 s: the first child's drop ends at 1.05 s
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(kids[i]->localPosition().y, 0.3f * i, 1e-6) << i; // float rounding of +7.5 -7.5
    EXPECT_FALSE(drops[i].IsActive());
  }
}

TEST_F(TweenTest, LocalAxisAddRotationLandsOnThirtyDegreeSteps) {
  GameObject* go = scene.CreateGameObject("piece");
  Transform* tr = &go->transform();
  const Quat tilt = Quat::Euler(0, 45, 0);
  tr->SetLocalRotation(tilt);
  Quat expected = tr->localRotation();
  for (int k = 1; k <= 12; ++k) {
    Tween t = tween::LocalRotate(tr, {0, 0, -30}, 0.1f, RotateMode::LocalAxisAdd);
    // Six frames make up the 0.1 s, so the check after three catches the turn half way.
    loop.RunFixedFrames(3);
    EXPECT_TRUE(t.IsPlaying());
    loop.RunFixedFrames(3);
    ASSERT_FALSE(t.IsActive());
    // The turn is multiplied on the right, which applies it about the piece's own axes. Expected
    // accumulates the same products as the transform, so exact equality holds over all twelve
    // steps.
    expected = (expected * Quat::Euler(0, 0, -30)).Normalized();
    EXPECT_EQ(tr->localRotation(), expected) << k; // exactly start × 30° turn
    // About the piece's own z: the tilt stays, z steps by 30° each time.
    Vec3 e = (tilt.Inverse() * tr->localRotation()).EulerAngles();
    float z = std::fmod(360.0f - 30.0f * k, 360.0f);
    // The small offset before wrapping keeps a full turn comparable: 359.9999 becomes 0.0009 and
    // is compared with 0.001 instead of 0.
    EXPECT_NEAR(std::fmod(e.z + 0.001f, 360.0f), z + 0.001f, 0.01f) << k;
  }
}

struct LoopCase {
  LoopType type;
  // With -1 the tween goes on looping: after 70 frames it is in its third loop, where a count of 2
  // would have ended at frame 60.
  int loops;
  int frames;     // of 1/60 s, for loops of 0.5 s
  // Frames / 30 gives the loops passed. 40 frames are 1.33 loops: Restart is 1/3 into its second,
  // while Yoyo is on the way back at 1 - 1/3 = 2/3. A finished Restart stays at 1.
  float progress; // through the tween's one loop, 0..1
};

TEST_F(TweenTest, ValueAndRotationTweensFollowTheSameLoops) {
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 40, 1.0f / 3},
      {LoopType::Restart, 2, 60, 1},
      {LoopType::Restart, -1, 70, 1.0f / 3},
      {LoopType::Yoyo, 2, 40, 2.0f / 3},
      {LoopType::Yoyo, 2, 60, 0},
      {LoopType::Yoyo, 3, 70, 1.0f / 3},
      {LoopType::Yoyo, 3, 90, 1},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.type) << " x" << c.loops << " @" << c.frames);
    ProcessState::ResetAll();
    float v = 0;
    Tween value = Linear(v, 1, 0.5f).SetLoops(c.loops, c.type);
    Transform* tr = &scene.CreateGameObject("piece")->transform();
    Tween turn = tween::LocalRotate(tr, {0, 0, -90}, 0.5f, RotateMode::LocalAxisAdd)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type);
    loop.RunFixedFrames(c.frames);
    EXPECT_NEAR(v, c.progress, 1e-4);
    EXPECT_NEAR(AngleBetween(tr->localRotation(), Quat::Euler(0, 0, -90 * c.progress)), 0, 0.05f);
    // Killed before v goes out of scope, since the endless case would otherwise still refer to it.
    value.Kill();
    turn.Kill();
  }
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyBegan) {
  float v = 2;
  Tween t = Linear(v, 4, 0.5f).SetLoops(2, LoopType::Yoyo);
  loop.RunFixedFrames(45); // half way back
  EXPECT_NEAR(v, 3.0f, 1e-3);
  loop.RunFixedFrames(15);
  // Completion of an even number of yoyo loops lands exactly on the start value 2, not on the end
  // value 4.
  EXPECT_EQ(v, 2.0f);
  EXPECT_TRUE(t.IsComplete());
}

} // namespace
