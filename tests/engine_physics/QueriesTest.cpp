// Ray casts and box overlaps.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine_physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

// Three unit boxes in a row along negative z, seen from the origin. Their near faces are at z =
// -1.5 (the trigger), -4.5 (NearA) and -9.5 (FarB). NearA has a layer to itself, while FarB shares
// its layer with the trigger.
struct RayScene : PhysicsTestScene {
  static constexpr int kA = 10, kB = 11;
  GameObject* nearA;
  GameObject* farB;
  GameObject* trigger;
  RayScene() {
    nearA = StaticBox("NearA", {0, 0, -5}, {1, 1, 1});
    nearA->SetLayer(kA);
    farB = StaticBox("FarB", {0, 0, -10}, {1, 1, 1});
    farB->SetLayer(kB);
    trigger = StaticBox("Trigger", {0, 0, -2}, {1, 1, 1});
    trigger->SetLayer(kB);
    trigger->GetComponent<Collider>()->SetIsTrigger(true);
  }
};

TEST(PhysicsQueries, RayHitsOnlyTheMaskedLayersNearestFirst) {
  RayScene t;
  const Ray ray{{0, 0, 0}, {0, 0, -1}};
  RaycastHit hits[8];
  int n = Physics::RaycastNonAlloc(ray, hits, 8, 100, Layers::Bit(RayScene::kA));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(hits[0].gameObject, t.nearA);
  // The box centre is at z = -5 and its half depth is 0.5, so the ray meets the face at -4.5 after
  // 4.5 units. The normal points back towards the ray's origin.
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.z, -4.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.z, 1.0f, 1e-3f);

  n = Physics::RaycastNonAlloc(ray, hits, 8, 100, Layers::kAll);
  ASSERT_EQ(n, 3) << "triggers are hit by default";
  EXPECT_EQ(hits[0].gameObject, t.trigger);
  EXPECT_EQ(hits[1].gameObject, t.nearA);
  EXPECT_EQ(hits[2].gameObject, t.farB);

  n = Physics::RaycastNonAlloc(ray, hits, 8, 100, Layers::kAll, QueryTriggerInteraction::Ignore);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].gameObject, t.nearA);

  // With room for two hits, the trigger at 1.5 and NearA at 4.5 must stay and FarB at 9.5 must be
  // dropped, so slot 1 tells whether the right one was left out.
  n = Physics::RaycastNonAlloc(ray, hits, 2, 100, Layers::kAll);
  ASSERT_EQ(n, 2) << "a full buffer keeps the nearest";
  EXPECT_EQ(hits[1].gameObject, t.nearA);

  // The face is 4.5 away, just past the 4.0 limit.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, hits, 8, 4.0f, Layers::Bit(RayScene::kA)), 0)
      << "beyond the distance";
}

// The two parts meet at x = 0 and the ray runs through both, yet one hit is expected: the face at
// x = -2, 3 units from the start at x = -5.
TEST(PhysicsQueries, CompoundIsHitOncePerCollider) {
  PhysicsTestScene t;
  GameObject* go = t.scene.CreateGameObject("Compound");
  auto* cc = go->AddComponent<CompoundCollider>();
  auto box = [](float x0, float x1) {
    std::vector<Vec3> p;
    // The low three bits of i pick the side on x, y and z, which gives the eight corners: i = 5
    // (binary 101) is {x1, -0.5, 0.5}.
    for (int i = 0; i < 8; ++i)
      p.push_back({i & 1 ? x1 : x0, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    return p;
  };
  cc->SetParts({box(-2, 0), box(0, 2)});
  RaycastHit hits[4];
  ASSERT_EQ(Physics::RaycastNonAlloc({{-5, 0, 0}, {1, 0, 0}}, hits, 4, 100), 1);
  EXPECT_NEAR(hits[0].distance, 3.0f, 1e-3f);
}

// Rays of unbounded length down and up across a turned compound slab hit its faces over every part
// (between two parts the rounded margins leave a notch): with few parts (cast part by part where
// the ray crosses their bounds) and with many (Bullet's tree over the parts).
struct TurnedSlab {
  int parts;
  float degrees;
};
class CompoundRay : public ::testing::TestWithParam<TurnedSlab> {};

TEST_P(CompoundRay, HitsTheFacesAllAlongTheSlab) {
  const TurnedSlab slab = GetParam();
  PhysicsTestScene t;
  const Vec3 c{1, 2, 0};
  GameObject* go = t.CompoundSlab("Slab", c, {2.4f, 0.4f, 0.3f}, slab.parts, slab.degrees);
  go->GetComponent<Rigidbody>()->SetIsKinematic(true);
  const float a = slab.degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
  const float width = 2.4f / float(slab.parts);
  for (int part = 0; part < slab.parts; ++part) {
    // The middle of the part, measured along the slab from its centre: three parts are 0.8 wide,
    // so u is -0.8, 0 and 0.8. Aiming there keeps the rays off the seams.
    const float u = -1.2f + width * (float(part) + 0.5f);
    for (float v : {0.2f, -0.2f}) {
      // The point (u, v) of the slab's outline, in the world.
      const float x = c.x + u * cs - v * sn, y = c.y + u * sn + v * cs;
      // The upper face is shot from above and the lower one from below, so the face under test is
      // the first that each ray meets.
      const float from = v > 0 ? 50.0f : -50.0f;
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast({{x, from, 0}, {0, v > 0 ? -1.0f : 1.0f, 0}}, hit))
          << "u " << u << " v " << v;
      EXPECT_EQ(hit.gameObject, go);
      EXPECT_NEAR(hit.point.y, y, 0.01f) << "u " << u << " v " << v;
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Slabs, CompoundRay,
                         ::testing::Values(TurnedSlab{3, 0}, TurnedSlab{3, 30}, TurnedSlab{12, 0},
                                           TurnedSlab{12, 30}));

TEST(PhysicsQueries, OverlapBoxSeesABodyInsideAndNotOutside) {
  PhysicsTestScene t;
  constexpr int kPiece = 12;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* piece = t.Slab("Piece", {0, 0.2f, 0}, {1.5f, 0.4f, 0.3f});
  piece->SetLayer(kPiece);
  t.RunSeconds(1);
  Collider* found[4] = {};
  const uint32_t mask = Layers::Bit(kPiece);
  // The zone's lower face just under / just above the piece's top at y = 0.4.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1.38f, 0}, {2, 1, 1}, Quat{}, found, 4, mask), 1);
  EXPECT_EQ(found[0], piece->GetComponent<Collider>());
  // The size argument holds half extents, so the zone's lower face is at 1.42 - 1 = 0.42 here,
  // above the piece's top, and at 1.38 - 1 = 0.38 in the call before.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1.42f, 0}, {2, 1, 1}, Quat{}, found, 4, mask), 0);
  // Mask 1 selects layer 0 alone, which leaves out the piece on layer 12. The ground ends at y =
  // 0, below this zone.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1.38f, 0}, {2, 1, 1}, Quat{}, found, 4, 1), 0)
      << "other layers are not seen";
  // This zone spans x from 4.5 to 5.5, while the piece ends at 0.75.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({5, 0.2f, 0}, {0.5f, 0.5f, 0.5f}, Quat{}, found, 4, mask),
            0);
  EXPECT_TRUE(Physics::CheckBox({0, 0.2f, 0}, {0.1f, 0.1f, 0.1f}, Quat{}, mask));
}

TEST(PhysicsQueries, OverlapFollowsAMovedBodyBeforeTheNextStep) {
  PhysicsTestScene t;
  GameObject* box = t.StaticBox("Box", {0, 0, 0}, {1, 1, 1});
  t.Run(1);
  // No frame runs between this move and the queries, so they pass only if a query takes the
  // changed transform into account by itself. Both the new and the old place are checked.
  box->transform().SetPosition({10, 0, 0});
  Collider* found[2];
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({10, 0, 0}, {1, 1, 1}, Quat{}, found, 2), 1);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {1, 1, 1}, Quat{}, found, 2), 0);
}

} // namespace
} // namespace engine::testing
