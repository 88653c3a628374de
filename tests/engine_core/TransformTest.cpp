/*
 * Checks world and local transforms through a parent and child, the reading back of Euler angles,
 * the change counter that descendants share with their ancestors, and the text form of floats and
 * vectors.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/TextForm.h"

using namespace engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(TransformTest, WorldAndLocalFollowParent) {
  Scene scene;
  GameObject* parent = scene.CreateGameObject("p");
  GameObject* child = scene.CreateGameObject("c", &parent->transform());
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetLocalScale({2, 2, 2});
  parent->transform().SetEulerAngles({0, 0, 90});
  child->transform().SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1,0,0) doubles to (2,0,0), turns 90 degrees about z into
  // (0,2,0), and moves by (1,2,3) to (1,4,3).
  ExpectNear(child->transform().position(), {1, 4, 3});
  child->transform().SetPosition({0, 0, 0});
  ExpectNear(child->transform().position(), {0, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  ExpectNear(child->transform().eulerAngles(), {0, 0, 90});
}

TEST(TransformTest, EulerAnglesReadBackNormalised) {
  struct Case {
    Vec3 set, expect;
  };
  // Angles come back between 0 and 360: -30 reads as 330, 400 as 40 and 720 as 0.
  for (Case c : {Case{{0, 0, -30}, {0, 0, 330}}, Case{{10, 20, 30}, {10, 20, 30}},
                 Case{{0, 400, 0}, {0, 40, 0}}, Case{{0, 0, 720}, {0, 0, 0}}}) {
    Quat q = Quat::Euler(c.set);
    ExpectNear(q.EulerAngles(), c.expect, 1e-3f);
  }
}

TEST(TransformTest, HierarchyVersionRisesWithAncestorChanges) {
  Scene scene;
  GameObject* parent = scene.CreateGameObject("p");
  GameObject* child = scene.CreateGameObject("c", &parent->transform());
  uint64_t v = child->transform().hierarchyVersion();
  // The child itself is untouched, yet its version must rise, so that a value cached from its
  // world position can be seen as stale.
  parent->transform().SetPosition({0, 1, 0});
  EXPECT_GT(child->transform().hierarchyVersion(), v);
}

TEST(TextFormTest, FloatsAndVectors) {
  EXPECT_EQ(TextForm::Float(0.1f), "0.1");
  EXPECT_EQ(TextForm::Float(3.0f), "3");
  EXPECT_EQ(TextForm::Float(0.45f), "0.45");
  // As a float, 2.345 lies slightly above the halfway point, so two decimals give 2.35.
  EXPECT_EQ(TextForm::Vector(Vec3{1, 2.345f, -0.5f}), "(1.00, 2.35, -0.50)");
}
