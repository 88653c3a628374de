// Transform helpers: one-axis and three-axis set/add per view, lossy scale, GetOrAddComponent.

#include <gtest/gtest.h>

#include "common/GetOrAddComponent.h"
#include "common/TransformExtension.h"
#include "engine/core/Scene.h"

namespace {

// Compares each axis with a tolerance of 0.0001, since values that pass through the parent's
// transform pick up rounding.
void ExpectNear(engine::Vec3 v, engine::Vec3 e) {
  EXPECT_NEAR(v.x, e.x, 1e-4f);
  EXPECT_NEAR(v.y, e.y, 1e-4f);
  EXPECT_NEAR(v.z, e.z, 1e-4f);
}

struct TransformFixture : ::testing::Test {
  engine::Scene scene;
  // Must be declared before the child, whose creation takes this transform's address.
  engine::Transform& parent = scene.CreateGameObject("parent")->transform();
  engine::Transform& t = scene.CreateGameObject("child", &parent)->transform();
};

class Probe : public engine::Component {};

} // namespace

TEST_F(TransformFixture, PositionFormsReadAndWriteTheirOwnView) {
  // Moving the parent makes world and local x differ by 10, so a helper that used the wrong view
  // would show up.
  parent.SetPosition({10, 0, 0});
  TransformExtension::SetPosition(t, 1, 2, 3);
  TransformExtension::SetPositionY(t, 5);
  ExpectNear(t.position(), {1, 5, 3});
  TransformExtension::SetPosition(t, 1, 2, 3);
  TransformExtension::AddPositionY(t, 0.5f);
  ExpectNear(t.position(), {1, 2.5f, 3});
  TransformExtension::AddPosition(t, 1, 1, 1);
  ExpectNear(t.position(), {2, 3.5f, 4});

  // Only local z is replaced. Local x is the world value 2 minus the parent's 10, which gives -8.
  TransformExtension::SetLocalPositionZ(t, 7);
  ExpectNear(t.localPosition(), {-8, 3.5f, 7});
  ExpectNear(t.position(), {2, 3.5f, 7}); // world follows the parent
  TransformExtension::AddLocalPositionX(t, 1);
  ExpectNear(t.localPosition(), {-7, 3.5f, 7});

  TransformExtension::SetLocalScale(t, 1, 2, 3);
  TransformExtension::AddLocalScaleZ(t, 1);
  TransformExtension::SetLocalScaleX(t, 4);
  // z went from 3 to 4 by adding 1, x was set to 4 and y kept its 2.
  ExpectNear(t.localScale(), {4, 2, 4});
}

TEST_F(TransformFixture, WorldAngleFormKeepsTheOtherWorldAngles) {
  // The turned parent makes local angles differ from world angles, so x and y survive only if the
  // helper works on the world view.
  parent.SetEulerAngles({0, 90, 0});
  TransformExtension::SetEulerAngles(t, 10, 20, 30);
  TransformExtension::SetEulerAnglesZ(t, 45);
  ExpectNear(t.eulerAngles(), {10, 20, 45});
  TransformExtension::AddLocalEulerAnglesY(t, 30);
  TransformExtension::SetLocalEulerAngles(t, 0, 350, 0);
  // 350 plus 20 is 370, which reads back as 10.
  TransformExtension::AddLocalEulerAnglesY(t, 20); // on the normalised value
  ExpectNear(t.localEulerAngles(), {0, 10, 0});
}

TEST_F(TransformFixture, LossyScaleUsesTheSquaredRequestOverTheWorldScale) {
  parent.SetLocalScale({2, 2, 2});
  t.SetLocalScale({1, 1, 1});
  // The parent gives the child a world scale of 2, so each local axis becomes 0.4 * 0.4 / 2 =
  // 0.08.
  TransformExtension::SetLossyScale(t, {0.4f, 0.4f, 0.4f});
  ExpectNear(t.localScale(), {0.08f, 0.08f, 0.08f});
}

TEST_F(TransformFixture, GetOrAddComponentAddsOnlyOnce) {
  engine::GameObject& o = t.gameObject();
  Probe* first = Zavik::Common::GetOrAddComponent<Probe>(o);
  // Passing a component instead of an object searches the object that owns it.
  Probe* again = Zavik::Common::GetOrAddComponent<Probe>(*first);
  EXPECT_EQ(first, again);
  EXPECT_EQ(o.GetComponents<Probe>().size(), 1u);
}
