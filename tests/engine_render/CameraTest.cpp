// Camera conversions on the virtual screen, no GL needed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The camera sits off the origin and is turned about two axes, so the conversions go through the
// full view transform. A test that needs simple numbers sets its own pose.
struct CameraFixture : ::testing::Test {
  Scene scene;
  Camera* cam = nullptr;
  void SetUp() override {
    ProcessState::ResetAll(); // the 1080x1920 virtual screen
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
    cam->fieldOfView = 50;
    go->transform().SetPosition({0.5f, 6, 18});
    go->transform().SetEulerAngles({12, 8, 0}); // looks slightly down and aside
  }
};

TEST_F(CameraFixture, MainFindsTaggedCameraFirst) {
  GameObject* other = scene.CreateGameObject("Other");
  // This camera has no tag. It is returned only once the tagged one is disabled, so main() passes
  // over disabled cameras and falls back to an untagged one.
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

TEST_F(CameraFixture, ScreenWorldRoundTrip) {
  struct Case {
    Vec2 px;
    float dist;
  };
  const Case cases[] = {{{540, 960}, 10}, {{0, 0}, 5},       {{1080, 1920}, 30},
                        {{100, 1800}, 1}, {{1000, 200}, 18}, {{540, 0}, 0.5f}};
  for (const Case& c : cases) {
    Vec3 w = cam->ScreenToWorldPoint({c.px.x, c.px.y, c.dist});
    Vec3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, c.px.x, 0.05f) << c.px.x << "," << c.px.y;
    EXPECT_NEAR(s.y, c.px.y, 0.05f) << c.px.x << "," << c.px.y;
    EXPECT_NEAR(s.z, c.dist, 1e-3f);
    // The ray through that pixel passes through the same world point.
    Ray r = cam->ScreenPointToRay(c.px);
    EXPECT_NEAR(r.direction.Magnitude(), 1.0f, 1e-5f);
    Vec3 toW = w - r.origin;
    // The direction has unit length, so this dot product gives the ray's closest approach to w.
    // The check below then measures the sideways miss without assuming that the distance along the
    // ray equals c.dist. Its tolerance grows with depth: 0.002 up to distance 1, 0.06 at 30.
    float along = Dot(toW, r.direction);
    EXPECT_LT((r.GetPoint(along) - w).Magnitude(), 2e-3f * std::max(1.0f, c.dist));
  }
}

TEST_F(CameraFixture, ScreenOriginIsTopLeft) {
  cam->transform().SetPosition({0, 0, 10});
  // Without rotation the camera looks down -z, so the world origin is straight ahead and projects
  // to the centre pixel (540, 960).
  cam->transform().SetRotation(Quat::Identity());
  Vec3 above = cam->WorldToScreenPoint({0, 1, 0});
  Vec3 right = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_LT(above.y, 960); // higher in the world = smaller screen y
  EXPECT_GT(right.x, 540);
  Ray centre = cam->ScreenPointToRay({540, 960});
  EXPECT_NEAR(centre.direction.z, -1.0f, 1e-5f);
  // A ray from the centre of the screen hits the plane z = 0 at the camera's x, y.
  float t = -centre.origin.z / centre.direction.z;
  EXPECT_NEAR(centre.GetPoint(t).x, 0, 1e-4f);
  EXPECT_NEAR(centre.GetPoint(t).y, 0, 1e-4f);
}

TEST_F(CameraFixture, AspectFollowsScreenAndPointsBehindHaveNegativeDepth) {
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  Screen::Set(1920, 1080);
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
  Screen::Set(1080, 1920);
  // Subtracting forward() times -5 moves the point 5 units along +forward(). That is behind the
  // camera, because the view direction is -forward().
  Vec3 behind = cam->transform().position() - cam->transform().forward() * -5.0f;
  EXPECT_LT(cam->WorldToScreenPoint(behind).z, 0);
}

TEST_F(CameraFixture, OrthographicRoundTrip) {
  cam->orthographic = true;
  cam->orthographicSize = 8;
  for (Vec2 p : {Vec2{10, 20}, Vec2{540, 960}, Vec2{1070, 1900}}) {
    Vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 7});
    Vec3 s = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, p.x, 0.05f);
    EXPECT_NEAR(s.y, p.y, 0.05f);
    Ray r = cam->ScreenPointToRay(p);
    // Orthographic rays are parallel: each tested pixel gives the same direction, -forward(), not
    // just the centre one.
    EXPECT_NEAR(Dot(r.direction, cam->transform().forward()), -1.0f, 1e-4f);
  }
}

} // namespace
