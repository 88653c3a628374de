// Large resting piles: bodies that stay still rest as fixed, and whatever reaches them (a landing,
// a removed support, the game's own calls) makes them move again as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine_physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

constexpr int kColumns = 4, kLayers = 10; // 40 bodies: above the default pile size of 32
constexpr float kSlabHeight = 0.4f;

// Separate columns on a static ground whose top is at y 0. Columns stand 1.55 apart and slabs are
// 1.5 wide, so a gap of 0.05 keeps neighbours from touching and each column carries only itself.
struct Wall {
  PhysicsTestScene& t;
  std::vector<GameObject*> slabs; // column by column, bottom up

  explicit Wall(PhysicsTestScene& scene) : t(scene) {
    t.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 4});
    // Layer 0 starts at y 0.2, exactly on the ground, and each higher layer starts 0.01 clear of
    // the one below. Layer 9 therefore starts at 3.89 and sinks to about 3.8 as the gaps close.
    for (int c = 0; c < kColumns; ++c)
      for (int l = 0; l < kLayers; ++l)
        slabs.push_back(t.Slab("Slab", {c * 1.55f, kSlabHeight * (l + 0.5f) + 0.01f * l, 0},
                               {1.5f, kSlabHeight, 0.3f}));
  }
  // Follows the order of the constructor's loops: at(1, 9) is slabs[19]. Both indices must be in
  // range, as nothing checks them.
  GameObject* at(int column, int layer) const { return slabs[size_t(column * kLayers + layer)]; }
  // `start` must come from Poses() of the same wall, since bodies are matched by index. The result
  // is the move of the worst body, so a single slab that slips is not averaged away.
  float LargestMoveSince(const std::vector<Vec3>& start) const {
    float d = 0;
    for (size_t i = 0; i < slabs.size(); ++i)
      d = std::max(d, (slabs[i]->transform().position() - start[i]).Magnitude());
    return d;
  }
  std::vector<Vec3> Poses() const {
    std::vector<Vec3> p;
    for (auto* s : slabs) p.push_back(s->transform().position());
    return p;
  }
};

TEST(PhysicsRestingPile, ALargeWallRestsAsFixedWhereItStood) {
  PhysicsTestScene t;
  Wall wall(t);
  t.RunSeconds(3);
  const std::vector<Vec3> settled = wall.Poses();
  t.RunSeconds(8);
  EXPECT_EQ(t.world.stats().frozenBodies, kColumns * kLayers);
  EXPECT_EQ(t.world.stats().awakeBodies, 0);
  for (auto* s : wall.slabs) EXPECT_TRUE(s->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_LT(wall.LargestMoveSince(settled), 0.01f) << "frozen where it had come to rest";
  // With the starting gaps closed, the top centre is at 0.4 * 9.5 = 3.8. The tolerance is shared
  // by ten contacts, so a margin of more than 0.005 left at each would fail here.
  EXPECT_NEAR(wall.at(0, kLayers - 1)->transform().position().y, kSlabHeight * (kLayers - 0.5f),
              0.05f)
      << "rests on its true outlines";
}

TEST(PhysicsRestingPile, SmallPilesSleepAsBulletLetsThem) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  for (int l = 0; l < 5; ++l)
    t.Slab("Slab", {0, kSlabHeight * (l + 0.5f) + 0.01f * l, 0}, {1.5f, kSlabHeight, 0.3f});
  t.RunSeconds(12);
  // Five bodies are below the pile size, so none may be frozen. Together with no awake bodies,
  // this leaves ordinary sleep as the only way they came to rest.
  EXPECT_EQ(t.world.stats().frozenBodies, 0);
  EXPECT_EQ(t.world.stats().awakeBodies, 0) << "asleep the way Bullet puts them to sleep";
}

TEST(PhysicsRestingPile, ALandingThawsWhatItReachesAndRestsOnTop) {
  PhysicsTestScene t;
  Wall wall(t);
  t.RunSeconds(10);
  ASSERT_EQ(t.world.stats().frozenBodies, kColumns * kLayers);
  GameObject* top = wall.at(1, kLayers - 1);
  // Added once the pile is at rest, so contacts made while it settled are not counted and the
  // single hit expected below can only be the drop.
  auto* topHits = top->AddComponent<ContactRecorder>();
  GameObject* drop = t.Slab("Drop", {1.55f, kSlabHeight * kLayers + 1.5f, 0}, {1.5f, 0.4f, 0.3f});
  auto* dropHits = drop->AddComponent<ContactRecorder>();
  t.RunSeconds(0.1f);
  // The drop starts with its underside 1.3 above the pile. At 4 per second it needs about a third
  // of a second, so it lands well within the next run.
  drop->GetComponent<Rigidbody>()->SetVelocity({0, -4, 0});
  t.RunSeconds(1);
  // Stops the test here if nothing was hit, because the next line reads the first entry of the
  // list.
  ASSERT_GE(dropHits->collisions, 1);
  EXPECT_EQ(dropHits->collidedWith[0], "Slab");
  EXPECT_EQ(topHits->collisions, 1) << "the piece it landed on hears of it once";
  EXPECT_LT(t.world.stats().frozenBodies, kColumns * kLayers) << "the landing thawed its target";
  t.RunSeconds(4);
  // Read after the landing and from the bounds, so a slab that was pushed or tilted by the hit is
  // compared where it now is.
  const float topY = top->GetComponent<Collider>()->bounds().max().y;
  EXPECT_NEAR(drop->GetComponent<Collider>()->bounds().min().y, topY, 0.02f) << "rests on top";
}

TEST(PhysicsRestingPile, RemovingAFrozenSupportLetsWhatRestsOnItFall) {
  PhysicsTestScene t;
  Wall wall(t);
  t.RunSeconds(10);
  ASSERT_EQ(t.world.stats().frozenBodies, kColumns * kLayers);
  GameObject* above = wall.at(kColumns - 1, 1);
  const float y = above->transform().position().y;
  // The wall's list still holds the pointer to the destroyed slab, so Poses() and
  // LargestMoveSince() must not be called from here on.
  Destroy(wall.at(kColumns - 1, 0));
  t.RunSeconds(1.5f);
  // The slab comes down by one slab height onto the ground, and the tolerance takes in the extra
  // 0.01. The eight slabs above it come down with it.
  EXPECT_NEAR(above->transform().position().y, y - kSlabHeight - 0.01f, 0.03f);
}

// Whatever the game does to a frozen body gives it its mass back at once.
TEST(PhysicsRestingPile, TheGamesCallsWakeAFrozenBody) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*act)(Rigidbody&);
  };
  const Case cases[] = {
      {"AddForce",
       [](Rigidbody& rb) {
         rb.AddForce({0, 6, 0}, ForceMode::VelocityChange);
       }},
      {"SetVelocity",
       [](Rigidbody& rb) {
         rb.SetVelocity({0, 6, 0});
       }},
      {"teleport",
       [](Rigidbody& rb) {
         // The ground ends at x 20, so the body is put beyond it and keeps falling instead of
         // coming to rest.
         rb.transform().SetPosition({30, 5, 0});
       }},
  };
  for (const Case& c : cases) {
    // A new world for each case, so that each call meets a wall that is frozen throughout.
    PhysicsTestScene t;
    Wall wall(t);
    t.RunSeconds(10);
    ASSERT_EQ(t.world.stats().frozenBodies, kColumns * kLayers) << c.what;
    GameObject* top = wall.at(2, kLayers - 1);
    const float y = top->transform().position().y;
    c.act(*top->GetComponent<Rigidbody>());
    // Twelve frames, short enough to catch the body in flight. The top slab stood near y 3.8: a
    // speed of 6 lifts it by about 1 and the teleport puts it at 5, while a body still held as
    // fixed would not have moved.
    t.RunSeconds(0.2f);
    EXPECT_FALSE(top->GetComponent<Rigidbody>()->IsSleeping()) << c.what;
    EXPECT_GT(std::fabs(top->transform().position().y - y), 0.1f) << c.what << " moved it";
  }
}

// The drift of a resting wall held awake for 30 s, against the same wall left to freeze: freezing
// changes nothing about where a stack stands.
TEST(PhysicsRestingPile, DriftOfAWallHeldAwakeAndLeftToFreeze) {
  std::vector<Vec3> end[2];
  // `freeze` is also the index into `end`: 0 is the wall woken before every frame, 1 the wall left
  // alone with the default settings.
  for (int freeze : {0, 1}) {
    PhysicsSettings s;
    if (!freeze) s.freezeAfterSeconds = 0;
    Scene scene;
    FrameLoop loop(scene);
    PhysicsWorld world(scene, s);
    world.Attach(loop);
    std::vector<GameObject*> slabs;
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 4});
    for (int c = 0; c < kColumns; ++c)
      for (int l = 0; l < kLayers; ++l) {
        GameObject* go = scene.CreateGameObject("Slab");
        go->transform().SetPosition({c * 1.55f, kSlabHeight * (l + 0.5f) + 0.01f * l, 0});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetConstraints(RigidbodyConstraints::FreezePositionZ |
                           RigidbodyConstraints::FreezeRotationX |
                           RigidbodyConstraints::FreezeRotationY);
        std::vector<Vec3> pts;
        // The bits of i pick the sign on each axis: i = 5 gives (0.75, -0.2, 0.15). These are half
        // the sizes of the slabs in Wall, and the layout is repeated by hand, so both have to
        // change together.
        for (int i = 0; i < 8; ++i)
          pts.push_back({i & 1 ? 0.75f : -0.75f, i & 2 ? 0.2f : -0.2f, i & 4 ? 0.15f : -0.15f});
        go->AddComponent<ConvexHullCollider>()->SetPoints(pts);
        slabs.push_back(go);
      }
    // One second to close the starting gaps before `start` is taken. The top layer sinks by up to
    // 0.09 in that time, which alone would break the drift limit of 0.05.
    loop.RunFixedFrames(60);
    std::vector<Vec3> start;
    for (auto* g : slabs) start.push_back(g->transform().position());
    for (int f = 0; f < 30 * 60; ++f) {
      if (!freeze)
        for (auto* g : slabs) g->GetComponent<Rigidbody>()->WakeUp();
      loop.RunFixedFrames(1);
    }
    float drift = 0;
    for (size_t i = 0; i < slabs.size(); ++i) {
      end[freeze].push_back(slabs[i]->transform().position());
      drift = std::max(drift, (end[freeze][i] - start[i]).Magnitude());
    }
    EXPECT_LT(drift, 0.05f) << (freeze ? "left to freeze" : "held awake");
    if (freeze) {
      EXPECT_EQ(world.stats().frozenBodies, kColumns * kLayers);
    }
  }
  float apart = 0;
  // Both runs create their slabs in the same order, so equal indices are the same slab. This is
  // stricter than the two drift checks, which would let walls that drift in opposite directions
  // end up nearly 0.1 apart.
  for (size_t i = 0; i < end[0].size(); ++i)
    apart = std::max(apart, (end[0][i] - end[1][i]).Magnitude());
  EXPECT_LT(apart, 0.05f) << "the frozen wall stands where the awake one does";
}

// A pile grown one body at a time, each dropped onto the top of a column once the one before has
// come to rest, the way a stack grows in play: every new body lands on a pile whose bottom rests
// as fixed, and the contacts it begins must not keep thawing the rest.
TEST(PhysicsRestingPile, AWallGrownSlabBySlabStaysFixedAndStill) {
  PhysicsTestScene t;
  t.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 4});
  constexpr int kGrownLayers = 12; // 48 bodies
  std::vector<GameObject*> slabs;
  std::vector<Vec3> restedAt;
  int mostThawed = 0;
  for (int l = 0; l < kGrownLayers; ++l)
    for (int c = 0; c < kColumns; ++c) {
      // Starts 0.05 above its resting place. Layers are the outer loop, so the four columns grow
      // together.
      slabs.push_back(t.Slab("Slab", {c * 1.55f, kSlabHeight * (l + 0.5f) + 0.05f, 0},
                             {1.5f, kSlabHeight, 0.3f}));
      restedAt.push_back({});
      t.RunSeconds(1.5f);
      restedAt.back() = slabs.back()->transform().position();
      // Once the pile is large, a landing thaws the few bodies it reaches, never the whole pile.
      const int bodies = int(slabs.size());
      // Counted from the 41st body on, 1.5 s after each landing. Whatever is not frozen by then
      // counts, the new body included.
      if (bodies > 40) mostThawed = std::max(mostThawed, bodies - t.world.stats().frozenBodies);
    }
  // Nothing more is dropped, which gives the last bodies time to freeze too.
  t.RunSeconds(6);
  EXPECT_EQ(t.world.stats().frozenBodies, kColumns * kGrownLayers);
  EXPECT_EQ(t.world.stats().awakeBodies, 0);
  EXPECT_LE(mostThawed, 2 * kColumns) << "a landing thawed far more than what it reached";
  float drift = 0;
  // Each slab is measured from where it lay 1.5 s after its own drop, so the first one has to hold
  // its place through all 47 later landings.
  for (size_t i = 0; i < slabs.size(); ++i)
    drift = std::max(drift, (slabs[i]->transform().position() - restedAt[i]).Magnitude());
  EXPECT_LT(drift, 0.02f) << "no body crept from where it came to rest";
  EXPECT_NEAR(slabs.back()->transform().position().y, kSlabHeight * (kGrownLayers - 0.5f), 0.05f)
      << "the top stands on the whole wall";
}

} // namespace
} // namespace engine::testing
