// Offscreen rendering smoke test: a lit cube with a label, a trail and a UI
// rectangle drawn into an offscreen surface and written as a PNG.
#include <cstdlib>
#include <gtest/gtest.h>

#include <imgui.h>
#include <optional>
#include <stb/stb_image.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"

using namespace engine;

namespace {

struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  const unsigned char* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

Image Load(const std::string& path) {
  Image img;
  int n = 0;
  unsigned char* d = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
  if (d) {
    img.px.assign(d, d + static_cast<size_t>(img.w) * img.h * 4);
    stbi_image_free(d);
  }
  return img;
}

bool Near(const unsigned char* p, int r, int g, int b, int tol) {
  return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

TEST(Offscreen, LitCubeLabelTrailAndUiLandInThePng) {
  AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  auto dev = GraphicsDevice::Create(GraphicsMode::Offscreen, 540, 960);
  if (!dev) GTEST_SKIP() << "no EGL display could be created";
  ASSERT_TRUE(dev->hasGL());
  EXPECT_NE(dev->glVersion().find("OpenGL ES 3"), std::string::npos) << dev->glVersion();
  EXPECT_EQ(dev->width(), 540);

  Scene scene;
  ImGuiLayer ui(*dev);
  Renderer renderer(scene, *dev, &ui);
  FrameLoop loop(scene);
  renderer.Attach(loop);

  GameObject* camGo = scene.CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 40;
  camGo->transform().SetPosition({0, 1.5f, 7});
  camGo->transform().SetEulerAngles({-10, 0, 0});

  GameObject* ground = scene.CreateGameObject("ground");
  auto* gr = ground->AddComponent<MeshRenderer>(Primitives::Cube());
  gr->SetColor(Color::Hex(0x7FC97F));
  gr->castShadows = false;
  ground->transform().SetPosition({0, -1.25f, 0});
  ground->transform().SetLocalScale({6, 0.5f, 3});

  GameObject* cube = scene.CreateGameObject("cube");
  auto* cr = cube->AddComponent<MeshRenderer>(Primitives::Cube());
  cr->SetColor(Color::Hex(0xF06A4A));
  cube->transform().SetLocalScale({2, 1.2f, 0.6f});
  cube->transform().SetEulerAngles({0, 15, 0});

  // The label as the game places it: turned half round, just in front of the +z face.
  GameObject* labelGo = scene.CreateGameObject("label", &cube->transform());
  labelGo->transform().SetLocalPosition({0, 0, 0.6f});
  labelGo->transform().SetLocalEulerAngles({0, 180, 0});
  labelGo->transform().SetLocalScale({0.03f, 0.03f, 0.03f});
  auto* label = labelGo->AddComponent<TextMesh3D>();
  label->text = "東京 Tokyo";
  label->fontSize = 1.0f / 0.03f * 0.3f; // 0.3 world units per line

  GameObject* mover = scene.CreateGameObject("mover");
  auto* trail = mover->AddComponent<TrailEffect>();
  trail->startColor = Color(0.2f, 0.4f, 1.0f, 0.9f);
  trail->time = 5;

  ImVec2 uiAt(20, 20);
  renderer.AddOverlay(OverlayLayer::Ui, [&] {
    ImGui::GetBackgroundDrawList()->AddRectFilled(uiAt, ImVec2(uiAt.x + 120, uiAt.y + 60),
                                                  IM_COL32(255, 0, 255, 255), 12);
  });

  for (int i = 0; i < 20; ++i) {
    mover->transform().SetPosition({-2.2f + 0.02f * i, 2.2f - 0.1f * i, 0.5f});
    loop.RunFixedFrames(1);
  }
  EXPECT_GT(renderer.stats().drawCalls, 4);
  EXPECT_EQ(renderer.stats().textLabels, 1);
  EXPECT_EQ(renderer.stats().trails, 1);
  EXPECT_GT(renderer.stats().meshRenderers, 1);

  std::string path = ::testing::TempDir() + "/zavik_render_smoke.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(renderer.SaveScreenshot(path));
  Image img = Load(path);
  ASSERT_EQ(img.w, 540);
  ASSERT_EQ(img.h, 960);

  // The UI rectangle, on top of everything, in its exact colour.
  EXPECT_TRUE(Near(img.at(80, 50), 255, 0, 255, 2));
  // The cube at the centre is lit orange-red: red dominates.
  const unsigned char* c = img.at(270, 520);
  EXPECT_GT(c[0], c[1] + 40) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
  // Background gradient: lighter at the bottom than at the top.
  EXPECT_GT(img.at(10, 950)[0] + img.at(10, 950)[1], img.at(10, 120)[0] + img.at(10, 120)[1]);
  // Many distinct colours (lighting, gradient, glyph edges), and some white text on the cube.
  std::set<uint32_t> colours;
  int white = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const unsigned char* p = img.at(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      if (y > 380 && y < 640 && p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
    }
  EXPECT_GT(colours.size(), 200u);
  EXPECT_GT(white, 100);

  // A capture requested for the next frame is taken before presenting.
  std::string next = ::testing::TempDir() + "/zavik_render_next.png";
  renderer.RequestScreenshot(next);
  loop.RunFixedFrames(1);
  EXPECT_TRUE(renderer.lastScreenshotOk());
  EXPECT_TRUE(Near(Load(next).at(80, 50), 255, 0, 255, 2));

  // The shadow map is drawn again only when a caster moves; a still scene reuses it.
  loop.RunFixedFrames(1);
  EXPECT_FALSE(renderer.stats().shadowRedrawn);
  cube->transform().SetEulerAngles({0, 25, 0});
  loop.RunFixedFrames(1);
  EXPECT_TRUE(renderer.stats().shadowRedrawn);
  loop.RunFixedFrames(1);
  EXPECT_FALSE(renderer.stats().shadowRedrawn);
  cube->transform().SetEulerAngles({0, 15, 0});

  // The UI moved: its picture is laid over where it is now, and where it was shows the scene.
  uiAt = ImVec2(380, 860);
  std::string moved = ::testing::TempDir() + "/zavik_render_moved.png";
  renderer.RequestScreenshot(moved);
  loop.RunFixedFrames(1);
  Image after = Load(moved);
  ASSERT_EQ(after.w, 540);
  EXPECT_TRUE(Near(after.at(440, 890), 255, 0, 255, 2));
  EXPECT_FALSE(Near(after.at(80, 50), 255, 0, 255, 60));
  EXPECT_TRUE(Near(after.at(80, 50), img.at(10, 50)[0], img.at(10, 50)[1], img.at(10, 50)[2], 12))
      << "the sky where the UI was";
}

// A 270×480 offscreen screen with a renderer, its UI layer and a frame loop, and a camera 6 units
// back looking at the origin.
class SmallStage : public ::testing::Test {
protected:
  void SetUp() override {
    AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
    dev = GraphicsDevice::Create(GraphicsMode::Offscreen, 270, 480);
    if (!dev) GTEST_SKIP() << "no EGL display could be created";
    ui.emplace(*dev);
    renderer.emplace(scene, *dev, &*ui);
    loop.emplace(scene);
    renderer->Attach(*loop);
    camGo = scene.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->fieldOfView = 40;
    camGo->transform().SetPosition({0, 0, 6});
  }

  std::unique_ptr<GraphicsDevice> dev;
  Scene scene;
  std::optional<ImGuiLayer> ui;
  std::optional<Renderer> renderer;
  std::optional<FrameLoop> loop;
  GameObject* camGo = nullptr;
};

// A still scene's picture is kept and shown again; any change to what it is drawn from (a pose,
// a colour, a label's text) draws it anew, so the screen never shows a stale picture.
TEST_F(SmallStage, AStillSceneIsKeptAndEveryChangeDrawsItAnew) {
  GameObject* cube = scene.CreateGameObject("cube");
  auto* cr = cube->AddComponent<MeshRenderer>(Primitives::Cube());
  cr->SetColor(Color::Hex(0xF06A4A));
  GameObject* labelGo = scene.CreateGameObject("label", &cube->transform());
  labelGo->transform().SetLocalPosition({0, 0, 0.6f});
  auto* label = labelGo->AddComponent<TextMesh3D>();
  label->text = "A";
  label->fontSize = 0.3f;

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"the cube turned",
       [&] {
         cube->transform().SetEulerAngles({0, 20, 0});
       }},
      {"the cube's colour", [&] { cr->SetColor(Color::Hex(0x4A6AF0)); }},
      {"the label's text", [&] { label->text = "B"; }},
      {"the camera moved",
       [&] {
         camGo->transform().SetPosition({0, 0.2f, 6});
       }},
      {"the light turned",
       [&] {
         renderer->lighting().direction = Vec3{0.3f, -1, -0.2f};
       }},
  };
  loop->RunFixedFrames(2);
  EXPECT_TRUE(renderer->stats().sceneKept);
  for (const Step& s : steps) {
    s.change();
    loop->RunFixedFrames(1);
    EXPECT_FALSE(renderer->stats().sceneKept) << s.what;
    loop->RunFixedFrames(1);
    EXPECT_TRUE(renderer->stats().sceneKept) << s.what;
  }
  // The kept picture is the scene as it stands: the blue cube at the centre, beside its label.
  std::string path = ::testing::TempDir() + "/zavik_render_kept.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  const Image kept = Load(path);
  ASSERT_EQ(kept.w, 270);
  const unsigned char* c = kept.at(110, 265);
  EXPECT_GT(c[2], c[0] + 40) << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
}

// The scene's picture is stretched only where it holds more than the background: a trail or a
// label with no mesh near it is still on the screen, and the sky around them is the gradient.
TEST_F(SmallStage, ATrailAndALabelAwayFromEveryMeshAreShown) {
  GameObject* cube = scene.CreateGameObject("cube");
  cube->AddComponent<MeshRenderer>(Primitives::Cube())->SetColor(Color::Hex(0xF06A4A));
  cube->transform().SetPosition({0, -1.5f, 0});
  cube->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
  GameObject* labelGo = scene.CreateGameObject("label");
  labelGo->transform().SetPosition({0, 1.2f, 0});
  labelGo->transform().SetEulerAngles({0, 180, 0});
  auto* label = labelGo->AddComponent<TextMesh3D>();
  label->text = "WWW";
  label->fontSize = 0.5f;
  label->outline = false;
  GameObject* mover = scene.CreateGameObject("mover");
  auto* trail = mover->AddComponent<TrailEffect>();
  trail->startColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
  trail->time = 5;
  for (int i = 0; i < 10; ++i) {
    mover->transform().SetPosition({-1.2f + 0.08f * i, 0.2f, 0});
    loop->RunFixedFrames(1);
  }
  std::string path = ::testing::TempDir() + "/zavik_render_away.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  const Image img = Load(path);
  ASSERT_EQ(img.w, 270);
  int white = 0, magenta = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const unsigned char* p = img.at(x, y);
      if (y < 200 && p[0] > 235 && p[1] > 235 && p[2] > 235) ++white;
      if (p[0] > 150 && p[1] < 90 && p[2] > 150) ++magenta;
    }
  EXPECT_GT(white, 50) << "the label";
  EXPECT_GT(magenta, 50) << "the trail";
  // The sky far from everything still runs from the gradient's top to its bottom.
  EXPECT_GT(img.at(5, 475)[0] + img.at(5, 475)[1], img.at(5, 5)[0] + img.at(5, 5)[1]);
}

// At half scale the scene's buffer is stretched over its box with a filter that reads beyond the
// box's edge: the sky there must be the sky, with no seam where the box ends.
TEST_F(SmallStage, TheSkyRunsSmoothlyAcrossTheEdgeOfTheStretchedBox) {
  RenderScale& rs = renderer->renderScale();
  rs.dynamic = true;
  rs.scale = rs.minScale = 0.5f;
  rs.samples = rs.wantedSamples = 0;
  rs.targetMs = 1e-6; // always over budget: the scale stays at its floor
  // A cube turned into a diamond: the corners of its box on the screen are sky.
  GameObject* cube = scene.CreateGameObject("cube");
  cube->AddComponent<MeshRenderer>(Primitives::Cube())->SetColor(Color::Hex(0xF06A4A));
  cube->transform().SetEulerAngles({0, 0, 45});
  loop->RunFixedFrames(3);
  ASSERT_FLOAT_EQ(renderer->stats().renderScale, 0.5f);
  std::string path = ::testing::TempDir() + "/zavik_render_box_edge.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  const Image img = Load(path);
  ASSERT_EQ(img.w, 270);
  auto sum = [&](int x, int y) {
    const unsigned char* p = img.at(x, y);
    return int(p[0]) + int(p[1]) + int(p[2]);
  };
  // Columns beside the diamond's upper half, from above the box to beside the diamond, and rows
  // from the screen's sides across the box's edges to near the diamond.
  for (int x : {56, 62, 208, 214})
    for (int y = 100; y < 215; ++y)
      EXPECT_LE(std::abs(sum(x, y + 1) - sum(x, y)), 12) << "at " << x << "," << y;
  for (int y : {165, 180}) {
    for (int x = 4; x < 95; ++x)
      EXPECT_LE(std::abs(sum(x + 1, y) - sum(x, y)), 12) << "at " << x << "," << y;
    for (int x = 175; x < 265; ++x)
      EXPECT_LE(std::abs(sum(x + 1, y) - sum(x, y)), 12) << "at " << x << "," << y;
  }
}

TEST(Offscreen, ScreenshotToUnwritablePathFails) {
  auto dev = GraphicsDevice::Create(GraphicsMode::Offscreen, 64, 64);
  if (!dev) GTEST_SKIP() << "no EGL display could be created";
  Scene scene;
  Renderer renderer(scene, *dev);
  renderer.RenderFrame();
  EXPECT_FALSE(renderer.SaveScreenshot("/proc/zavik/cannot/shot.png"));
}

} // namespace
