// MeshInstance: a template's look without its behaviour.

#include "engine/render/MeshInstance.h"

#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace {

using namespace engine;

// The Behaviour objects are created inside the template's builder, out of the test's reach, so
// their callbacks count into these shared variables. They outlive a test, hence the reset at its
// start.
int awakes = 0, enables = 0, destroys = 0;

class Behaviour : public Component {
protected:
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDestroy() override { ++destroys; }
};

TEST(MeshInstance, CopiesTheTreeAndItsMeshesAndNothingElse) {
  awakes = enables = destroys = 0;
  Scene scene;
  FrameLoop loop(scene);
  auto cube = Primitives::Cube();
  // Both the root and its child get a MeshRenderer and a Behaviour, so the test can tell whether
  // components are filtered on the whole tree and not just at the top. The mesh handle is captured
  // by value, which lets the later comparison with cube show sharing.
  scene.RegisterTemplate("Piece", [cube](Scene& s, Transform* parent) {
    GameObject* o = s.CreateGameObject("Piece", parent);
    o->SetTag("MapPiece");
    Material m;
    m.color = Color(0.2f, 0.4f, 0.6f, 1);
    auto* r = o->AddComponent<MeshRenderer>(cube, m);
    r->castShadows = false;
    o->AddComponent<Behaviour>();
    GameObject* child = s.CreateGameObject("Edge", &o->transform());
    child->transform().SetLocalPosition({0, -0.5f, 0});
    child->AddComponent<MeshRenderer>(cube);
    child->AddComponent<Behaviour>();
    return o;
  });
  GameObject* root = scene.CreateGameObject("Root");
  GameObject* copy = MeshInstance::Instantiate(scene, "Piece", &root->transform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Piece");
  EXPECT_EQ(copy->tag(), "MapPiece");
  EXPECT_EQ(&copy->transform().parent()->gameObject(), root);
  const auto* r = copy->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mesh(), cube); // shared, not rebuilt
  EXPECT_FLOAT_EQ(r->material.color.b, 0.6f);
  EXPECT_FALSE(r->castShadows);
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_FLOAT_EQ(copy->transform().GetChild(0)->localPosition().y, -0.5f);
  EXPECT_EQ(copy->GetComponentsInChildren<MeshRenderer>().size(), 2u);
  EXPECT_TRUE(copy->GetComponentsInChildren<Behaviour>(true).empty());

  // Two frames give any delayed start or destruction time to happen. The sum stays 0, so not even
  // OnDestroy reaches the template's components.
  loop.RunFixedFrames(2);
  // The template's own components never ran a step, and its objects are gone.
  EXPECT_EQ(awakes + enables + destroys, 0);
  EXPECT_EQ(scene.Find("MeshInstanceSource"), nullptr);
  // An unregistered template name yields null, which callers have to check for.
  EXPECT_EQ(MeshInstance::Instantiate(scene, "Unknown", nullptr), nullptr);
}

} // namespace
