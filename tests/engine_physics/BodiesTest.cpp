// Bodies: falling and resting, sleep, transform following, kinematic switches, scale.

#include <gtest/gtest.h>

#include "tests/engine_physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Runs small physics scenes for a set time and compares where bodies end up with positions worked
// out from their sizes. Transforms drive the bodies in some tests, through teleports, kinematic
// moves, parents and scales, while in others the simulation moves the transforms. Many tests put
// the ground's top face at y = 0, so a body at rest has its centre at half its height. Sleep
// matters throughout: resting bodies must reach it, and moving them or removing their support must
// end it.
TEST(PhysicsBodies, BoxFallsAndComesToRestOnTheGround) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* box = t.DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
  auto* rb = box->GetComponent<Rigidbody>();
  t.RunSeconds(0.3f);
  EXPECT_LT(box->transform().position().y, 3.0f) << "gravity pulls it down";
  EXPECT_LT(rb->velocity().y, -1.0f);
  t.RunSeconds(2);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f) << "rests on its faces, not its margin";
  EXPECT_LT(rb->velocity().SqrMagnitude(), 0.001f);
  t.RunSeconds(4);
  EXPECT_TRUE(rb->IsSleeping()) << "a resting body falls asleep";
  EXPECT_EQ(t.world.stats().awakeBodies, 0);
}

// The slabs are 0.4 high, so the lower centre rests at 0.2 and the upper at 0.2 + 0.4 = 0.6. The
// upper tolerance is wider because the errors of two contacts add up. A collision margin left in
// the shape would show as a gap here and in the bounds.
TEST(PhysicsBodies, HullSlabsRestOnTheirOutlineWithoutMarginGaps) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* low = t.Slab("Low", {0, 0.5f, 0}, {1.5f, 0.4f, 0.3f});
  GameObject* high = t.Slab("High", {0, 1.2f, 0}, {1.5f, 0.4f, 0.3f});
  t.RunSeconds(3);
  EXPECT_NEAR(low->transform().position().y, 0.2f, 0.01f);
  EXPECT_NEAR(high->transform().position().y, 0.6f, 0.015f);
  EXPECT_FLOAT_EQ(high->transform().position().z, 0.0f) << "kept to the play plane";
  Bounds b = high->GetComponent<Collider>()->bounds();
  EXPECT_NEAR(b.size().x, 1.5f, 1e-3f);
}

TEST(PhysicsBodies, RemovingTheSupportWakesWhatRestsOnIt) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* lower = t.DynamicBox("Lower", {0, 0.5f, 0}, {1, 1, 1});
  GameObject* upper = t.DynamicBox("Upper", {0, 1.5f, 0}, {1, 1, 1});
  t.RunSeconds(5);
  // The upper box must really be asleep first. If the removal failed to wake it, it would hang at
  // y = 1.5 instead of dropping to 0.5.
  ASSERT_TRUE(upper->GetComponent<Rigidbody>()->IsSleeping());
  Destroy(lower);
  t.RunSeconds(1.5f);
  EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.02f);
}

// The game places and widens its grounds after they exist: a static collider that moved must
// still let what rests on it fall asleep, or every steady frame simulates the whole stack.
TEST(PhysicsBodies, MovedStaticColliderLetsWhatRestsOnItSleep) {
  PhysicsTestScene t;
  GameObject* ground = t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  // One step puts the ground into the simulation, so the scale and position below change an
  // existing static body rather than set up a new one.
  t.Run(1);
  ground->transform().SetLocalScale({2, 1, 1});
  ground->transform().SetPosition({0.5f, -0.5f, 0});
  GameObject* box = t.DynamicBox("Box", {0, 0.6f, 0}, {1, 1, 1});
  t.RunSeconds(6);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f);
  EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_EQ(t.world.stats().awakeBodies, 0);
}

// The body is asleep when its transform is set. The new position has to win over the simulated
// one, so after one step the box is still close to y = 4 and has only begun to fall.
TEST(PhysicsBodies, DynamicBodyIsTeleportedByAPositionSet) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* box = t.DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
  t.RunSeconds(5); // asleep
  box->transform().SetPosition({3, 4, 0});
  t.Run(1);
  EXPECT_NEAR(box->transform().position().x, 3.0f, 1e-3f);
  EXPECT_GT(box->transform().position().y, 3.9f);
  t.RunSeconds(2);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f) << "woken by the move, falls again";
}

TEST(PhysicsBodies, KinematicBodyFollowsItsTransformAndCarriesWhatRestsOnIt) {
  PhysicsTestScene t;
  GameObject* platform = t.scene.CreateGameObject("Platform");
  auto* rb = platform->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  platform->AddComponent<BoxCollider>()->SetSize({4, 0.5f, 4});
  // The platform's top is at 0.25, so a box of height 1 rests on it with its centre at 0.75.
  GameObject* box = t.DynamicBox("Box", {0, 0.75f, 0}, {1, 1, 1});
  t.RunSeconds(1);
  // 60 moves of 0.02 add up to 1.2. Moving a little each frame gives friction a moving surface to
  // work with, and the limit of 1.0 below leaves the box 0.2 to slip.
  for (int i = 0; i < 60; ++i) {
    Vec3 p = platform->transform().position();
    platform->transform().SetPosition({p.x + 0.02f, p.y, p.z});
    t.Run(1);
  }
  EXPECT_NEAR(platform->transform().position().x, 1.2f, 1e-4f) << "physics never moves it";
  EXPECT_NEAR(platform->transform().position().y, 0.0f, 1e-4f);
  // It slips while friction brings it up to the platform's speed, then rides along.
  EXPECT_GT(box->transform().position().x, 1.0f) << "friction carries the box along";
  EXPECT_NEAR(box->transform().position().y, 0.75f, 0.02f);
}

TEST(PhysicsBodies, SwitchingToKinematicFreezesAndBackReleases) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* box = t.DynamicBox("Box", {0, 5, 0}, {1, 1, 1});
  auto* rb = box->GetComponent<Rigidbody>();
  // Long enough to be falling at speed when frozen, so the zero velocity after release shows that
  // the old speed was dropped.
  t.RunSeconds(0.5f);
  rb->SetIsKinematic(true);
  float y = box->transform().position().y;
  t.RunSeconds(1);
  EXPECT_FLOAT_EQ(box->transform().position().y, y);
  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->velocity().SqrMagnitude(), 0.0f) << "released at rest";
  t.RunSeconds(3);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.01f);
}

TEST(PhysicsBodies, ParentMoveCarriesAChildCollider) {
  PhysicsTestScene t;
  GameObject* rig = t.scene.CreateGameObject("Rig");
  GameObject* zone = t.StaticBox("Zone", {0, 5, 0}, {2, 2, 2});
  zone->transform().SetParent(&rig->transform());
  t.Run(1);
  // The zone keeps its local y of 5, so it lands at 3 + 5 = 8 and its top face at 9. Only the
  // parent was touched, yet ray casts and bounds must both follow.
  rig->transform().SetPosition({0, 3, 0});
  t.Run(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 20, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.gameObject, zone);
  EXPECT_NEAR(hit.point.y, 9.0f, 1e-3f);
  EXPECT_NEAR(zone->GetComponent<Collider>()->bounds().center.y, 8.0f, 1e-4f);
}

TEST(PhysicsBodies, GrowInFromZeroScaleEndsAtTheFullShape) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* slab = t.Slab("Slab", {0, 2, 0}, {1.5f, 0.4f, 0.3f});
  auto* rb = slab->GetComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  // i = 0 sets a scale of exactly zero, so the collider must survive having no size and still grow
  // back to its full shape at i = 30.
  for (int i = 0; i <= 30; ++i) {
    slab->transform().SetLocalScale(Vec3::One() * (float(i) / 30.0f));
    t.Run(1);
  }
  rb->SetIsKinematic(false);
  t.RunSeconds(3);
  EXPECT_NEAR(slab->transform().position().y, 0.2f, 0.01f);
}

// A piece grows in over half a second: at every step of the animation its collider must be its
// outline at that scale (hull or compound alike), and once a scale holds, still that outline.
class GrowingCollider : public ::testing::TestWithParam<bool> {};

// Each scale is checked with two rays, one onto the top face and one onto the right face. The same
// test runs for a single hull and for a compound of two parts with the same overall outline.
TEST_P(GrowingCollider, FollowsItsOutlineAtEveryScale) {
  const bool compound = GetParam();
  PhysicsTestScene t;
  GameObject* slab = t.Slab("Slab", {0, 2, 0}, {1.6f, 0.4f, 0.3f});
  if (compound) {
    // Two boxes side by side, in place of the single hull.
    slab->GetComponent<Collider>()->SetEnabled(false);
    std::vector<CompoundCollider::Part> parts;
    // The parts span x -0.8..0 and 0..0.8, which together make the slab's width of 1.6.
    for (float x0 : {-0.8f, 0.0f}) {
      CompoundCollider::Part part;
      // The three low bits of i choose the side on x, y and z, giving the eight corners. For i = 5
      // that is x0 + 0.8, -0.2, 0.15.
      for (int i = 0; i < 8; ++i)
        part.push_back({i & 1 ? x0 + 0.8f : x0, i & 2 ? 0.2f : -0.2f, i & 4 ? 0.15f : -0.15f});
      parts.push_back(part);
    }
    slab->AddComponent<CompoundCollider>()->SetParts(parts);
  }
  // Kinematic, so gravity can't move it away from y = 2, which the expected hit points are
  // measured from.
  slab->GetComponent<Rigidbody>()->SetIsKinematic(true);
  // Bullet's ray casts against margin-rounded hulls are good to about a centimetre.
  auto expectOutline = [&](float k, const char* when) {
    RaycastHit hit;
    // Aimed at 0.3 * k to stay clear of the seam between the two parts at x = 0. At k = 0.5 the
    // hits should be at y = 2.1 and x = 0.4.
    ASSERT_TRUE(Physics::Raycast({{0.3f * k, 5, 0}, {0, -1, 0}}, hit)) << when << " " << k;
    EXPECT_NEAR(hit.point.y, 2 + 0.2f * k, 0.01f) << "top face, " << when << " " << k;
    ASSERT_TRUE(Physics::Raycast({{5, 2, 0}, {-1, 0, 0}}, hit)) << when << " " << k;
    EXPECT_NEAR(hit.point.x, 0.8f * k, 0.01f) << "right face, " << when << " " << k;
  };
  // Starts at 1 because a scale of zero leaves no faces for the rays to hit.
  for (int i = 1; i <= 30; ++i) {
    const float k = float(i) / 30.0f;
    slab->transform().SetLocalScale(Vec3::One() * k);
    // Checked before the step, so the ray cast itself must see the scale that was just set.
    expectOutline(k, "growing");
    t.Run(1);
  }
  slab->transform().SetLocalScale(Vec3::One() * 0.5f);
  t.Run(3);
  expectOutline(0.5f, "held");
  slab->transform().SetLocalScale(Vec3::One() * 0.25f);
  expectOutline(0.25f, "shrunk");
}
INSTANTIATE_TEST_SUITE_P(Colliders, GrowingCollider, ::testing::Values(false, true));

// Drops a thin slab fast onto a thin floor: continuous collision has to catch it.
class FastSlab : public ::testing::TestWithParam<float> {};

// At 60 frames a second, 120 m/s is 2 m per frame against a floor 0.3 thick. A slab that is caught
// rests with its centre near 0.15, while one that got through is below zero.
TEST_P(FastSlab, DoesNotTunnelThroughAThinFloor) {
  PhysicsTestScene t;
  t.StaticBox("Floor", {0, -0.15f, 0}, {20, 0.3f, 20});
  GameObject* slab = t.Slab("Slab", {0, 3, 0}, {1.5f, 0.3f, 0.3f});
  slab->GetComponent<Rigidbody>()->SetVelocity({0, -GetParam(), 0});
  t.RunSeconds(1.5f);
  EXPECT_GT(slab->transform().position().y, 0.0f) << "at " << GetParam() << " m/s";
}
INSTANTIATE_TEST_SUITE_P(Speeds, FastSlab, ::testing::Values(20.0f, 60.0f, 120.0f));

} // namespace
} // namespace engine::testing
