// The narrowphase of convex parts: pairs that stay apart skip GJK without changing anything.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine_physics/PhysicsTestScene.h"

namespace engine::testing {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose& o) const {
    return position == o.position && rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
           rotation.z == o.rotation.z && rotation.w == o.rotation.w;
  }
};

// A pile of compound pieces (with and without Bullet's tree over their parts: more than 8 parts
// get one), slightly turned so that their parts overlap many neighbours by bounds, and a piece
// dropped onto it: every pose of every frame of 4 s.
std::vector<Pose> DropOntoPile(bool cacheSeparatingAxes, long& skipped) {
  PhysicsSettings settings;
  settings.cacheSeparatingAxes = cacheSeparatingAxes;
  PhysicsTestScene t(settings);
  t.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 4});
  std::vector<GameObject*> pieces;
  for (int column = 0; column < 3; ++column)
    for (int layer = 0; layer < 3; ++layer)
      pieces.push_back(t.CompoundSlab("Piece", {column * 1.7f, 0.25f + layer * 0.45f, 0},
                                      {1.5f, 0.4f, 0.3f}, (column + layer) % 2 ? 3 : 10,
                                      layer % 2 ? 4.0f : -3.0f));
  pieces.push_back(t.CompoundSlab("Dropped", {1.2f, 3, 0}, {2.0f, 0.4f, 0.3f}, 12, 20.0f));
  std::vector<Pose> trace;
  for (int frame = 0; frame < 240; ++frame) {
    t.Run(1);
    skipped += t.world.stats().separatedPairsSkipped;
    for (GameObject* p : pieces)
      trace.push_back({p->transform().position(), p->transform().rotation()});
  }
  return trace;
}

TEST(PhysicsNarrowphase, SkippingPartsThatStayApartChangesNoPose) {
  long skippedCached = 0, skippedPlain = 0;
  const std::vector<Pose> cached = DropOntoPile(true, skippedCached);
  const std::vector<Pose> plain = DropOntoPile(false, skippedPlain);
  EXPECT_GT(skippedCached, 0) << "the pile takes the shortcut";
  EXPECT_EQ(skippedPlain, 0) << "turned off, it is not taken";
  ASSERT_EQ(cached.size(), plain.size());
  for (size_t i = 0; i < cached.size(); ++i)
    ASSERT_TRUE(cached[i] == plain[i]) << "frame " << i / 10 << ", piece " << i % 10 << " differs";
  EXPECT_LT(cached.back().position.y, 3.0f) << "the dropped piece landed";
}

} // namespace
} // namespace engine::testing
