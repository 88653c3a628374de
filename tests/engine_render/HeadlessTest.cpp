// Headless mode: no GL, yet screen size, events, fonts and text measurement work.
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <initializer_list>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "engine/render/internal/ImGuiFonts.h"

using namespace engine;
using engine::detail::ImGuiFonts;

namespace {

// A fresh assets folder under the test's temporary folder named `folder`, holding the English
// terms, the character set and of the fonts only `fonts` (copied from the shipped assets).
std::filesystem::path AssetsWithFonts(const char* folder,
                                      std::initializer_list<const char*> fonts) {
  namespace fs = std::filesystem;
  const fs::path src = ZAVIK_SOURCE_DIR "/assets";
  const fs::path dir = fs::path(::testing::TempDir()) / folder;
  fs::remove_all(dir);
  fs::create_directories(dir / "l10n");
  fs::create_directories(dir / "fonts");
  fs::copy_file(src / "l10n/en.json", dir / "l10n/en.json");
  fs::copy_file(src / "fonts/charset.txt", dir / "fonts/charset.txt");
  for (const char* name : fonts) fs::copy_file(src / "fonts" / name, dir / "fonts" / name);
  return dir;
}

TEST(Headless, VirtualScreenAndNoGl) {
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  ASSERT_TRUE(dev);
  EXPECT_FALSE(dev->hasGL());
  EXPECT_EQ(dev->nativeWindow(), nullptr);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  EXPECT_FLOAT_EQ(Screen::dpiScale(), 2.0f);
  // Creating a device writes its size to the process-wide Screen, so the second device replaces
  // 1080x1920 even though the first is still alive.
  auto small = GraphicsDevice::Create(GraphicsMode::Headless, 720, 1280);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(small->height(), 1280);
}

TEST(Headless, InjectedEventsComeBackInOrderOnce) {
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  dev->InjectEvent(PlatformEvent::PointerDownAt({100, 200}));
  dev->InjectEvent(PlatformEvent::PointerMoveTo({110, 260}));
  dev->InjectEvent(PlatformEvent::PointerUpAt({110, 260}));
  dev->InjectEvent(PlatformEvent::KeyPress(Key::F12));
  // Polling hands over the queued events and empties the queue, which is why the second poll below
  // finds nothing.
  auto ev = dev->PollEvents();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].type, PlatformEventType::PointerDown);
  EXPECT_EQ(ev[1].position, (Vec2{110, 260}));
  EXPECT_EQ(ev[2].type, PlatformEventType::PointerUp);
  EXPECT_EQ(ev[3].key, Key::F12);
  EXPECT_TRUE(dev->PollEvents().empty());
}

TEST(Headless, RendererRunsWithoutDrawingAndRefusesScreenshots) {
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  Scene scene;
  ImGuiLayer ui(*dev);
  Renderer renderer(scene, *dev, &ui);
  FrameLoop loop(scene);
  // After Attach the loop drives the renderer, so the three fixed frames below are also three
  // renderer frames. They are counted although no draw call is made and no overlay callback runs.
  renderer.Attach(loop);
  GameObject* camGo = scene.CreateGameObject("cam");
  camGo->AddComponent<Camera>();
  camGo->transform().SetPosition({0, 0, 10});
  GameObject* box = scene.CreateGameObject("box");
  box->AddComponent<MeshRenderer>(Primitives::Cube());
  box->AddComponent<TrailEffect>();
  int hooks = 0;
  renderer.AddOverlay(OverlayLayer::Ui, [&] { ++hooks; });
  loop.RunFixedFrames(3);
  EXPECT_EQ(renderer.stats().frames, 3u);
  EXPECT_EQ(renderer.stats().drawCalls, 0);
  EXPECT_EQ(hooks, 0); // nothing is drawn headless, overlays included
  EXPECT_FALSE(renderer.SaveScreenshot(::testing::TempDir() + "/headless.png"));
  // Bounds still work.
  EXPECT_NEAR(box->GetComponent<MeshRenderer>()->bounds().size().x, 1.0f, 1e-5f);
}

TEST(Headless, FontAtlasBuiltOnCpuMeasuresCjkText) {
  // The assets folder is chosen before the ImGuiLayer is built, so that the fonts in it can be
  // found.
  AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  ImGuiLayer ui(*dev);
  ASSERT_TRUE(ui.hasCjkFont()) << "no CJK font in assets/fonts or the system";
  // Without GL there is no texture to upload to, so the handle is 0. The glyph data exists on the
  // CPU all the same, and the measurements below rely on it.
  EXPECT_EQ(ImGuiFonts::AtlasTexture(ui), 0u);
  EXPECT_LE(ui.atlasWidth(), 2048);
  EXPECT_LE(ui.atlasHeight(), 2048);
  ImFont* f = ImGuiFonts::Get(ui, FontWeight::Regular, 40);
  ASSERT_NE(f, nullptr);
  // Japanese kana/kanji and a glyph only the Simplified Chinese face has (广) are real glyphs,
  // not the fallback box; a CJK em is about 0.69 of the line height.
  for (ImWchar c : {ImWchar(u'北'), ImWchar(u'の'), ImWchar(u'广'), ImWchar(u'东'), ImWchar('A')})
    EXPECT_NE(f->FindGlyphNoFallback(c), nullptr) << int(c);
  Vec2 jp = ImGuiFonts::CalcTextSize(f, 48, "北海道");
  Vec2 zh = ImGuiFonts::CalcTextSize(f, 48, "广东");
  // Three characters at size 48 come to 3 * 48 * 0.69 = 99.4 units and the two of the next line to
  // 66.2. The tolerance of 6 leaves room for differences between fonts.
  EXPECT_NEAR(jp.x, 3 * 48 * 0.69f, 6);
  EXPECT_NEAR(zh.x, 2 * 48 * 0.69f, 6);
  // Two lines of 48 give about 96, while a single line would stay near 48, so this shows that the
  // line break counts.
  EXPECT_GT(ImGuiFonts::CalcTextSize(f, 48, "AB\nC").y, 90);
  EXPECT_NE(ImGuiFonts::Get(ui, FontWeight::Bold, 60),
            ImGuiFonts::Get(ui, FontWeight::Regular, 60));
  // Big counts come from the digits face; big words from the largest full face.
  ImFont* digits = ImGuiFonts::Get(ui, FontWeight::Bold, 150, "+120");
  EXPECT_NE(digits, ImGuiFonts::Largest(ui, FontWeight::Bold));
  EXPECT_NE(digits->FindGlyphNoFallback('7'), nullptr);
  // Digits in the text are not enough to select the digits face: the kana here need a full one.
  EXPECT_EQ(ImGuiFonts::Get(ui, FontWeight::Bold, 150, "ベスト 12"),
            ImGuiFonts::Largest(ui, FontWeight::Bold));

  Scene scene;
  auto* label = scene.CreateGameObject("label")->AddComponent<TextMesh3D>();
  label->text = "東京";
  label->fontSize = 10;
  // The label is measured without a Renderer or a frame having run. The width is about 2 * 10 *
  // 0.69 = 13.8, and the height of one line equals fontSize.
  Vec2 s = label->LocalSize();
  EXPECT_NEAR(s.x, 2 * 10 * 0.69f, 1);
  EXPECT_NEAR(s.y, 10, 0.01f);
}

// The web page's first frame is drawn with the Latin cut of the subsets; when the subsets
// arrive the atlas is rebuilt from them, and a Latin text measures as it did before.
TEST(Headless, FontsRefreshedWhenTheFullSubsetsArrive) {
  namespace fs = std::filesystem;
  const fs::path src = ZAVIK_SOURCE_DIR "/assets";
  const fs::path dir = AssetsWithFonts(
      "first-frame-assets", {"NotoSansCJKjp-Regular.latin.otf", "NotoSansCJKjp-Bold.latin.otf"});
  ASSERT_TRUE(AssetPaths::Init(dir.string()));
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  FontConfig config;
  config.systemFonts = false; // a browser has no system fonts to read
  ImGuiLayer ui(*dev, config);
  EXPECT_NE(ui.fontPath().find(".latin.otf"), std::string::npos) << ui.fontPath();
  const char* latin = "Best 120 · Tap to start!";
  ImFont* f = ImGuiFonts::Get(ui, FontWeight::Bold, 48);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->FindGlyphNoFallback('A'), nullptr);
  EXPECT_EQ(f->FindGlyphNoFallback(u'北'), nullptr);
  const Vec2 before = ImGuiFonts::CalcTextSize(f, 48, latin);
  const Vec2 label = TextMesh3D::Measure(latin, 10);
  EXPECT_FALSE(ui.RefreshFonts()); // nothing new yet

  for (const char* name : {"NotoSansCJKjp-Regular.subset.otf", "NotoSansCJKjp-Bold.subset.otf"})
    fs::copy_file(src / "fonts" / name, dir / "fonts" / name);
  EXPECT_TRUE(ui.RefreshFonts());
  EXPECT_NE(ui.fontPath().find(".subset.otf"), std::string::npos) << ui.fontPath();
  f = ImGuiFonts::Get(ui, FontWeight::Bold, 48);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->FindGlyphNoFallback(u'北'), nullptr);
  EXPECT_NE(f->FindGlyphNoFallback(u'の'), nullptr);
  const Vec2 after = ImGuiFonts::CalcTextSize(f, 48, latin);
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.y, before.y);
  EXPECT_FLOAT_EQ(TextMesh3D::Measure(latin, 10).x, label.x);
  EXPECT_NEAR(ImGuiFonts::CalcTextSize(f, 48, "北海道").x, 3 * 48 * 0.69f, 6);
  EXPECT_NE(ImGuiFonts::Get(ui, FontWeight::Bold, 150, "+120")->FindGlyphNoFallback('7'), nullptr);
  EXPECT_FALSE(ui.RefreshFonts()); // the same files again: no second rebuild
  AssetPaths::Init(src.string());
}

// The Japanese and Chinese pages add the title screen's characters to the Latin cut for their
// first frame: those are drawn at once, the rest once the full subsets arrive.
TEST(Headless, TheTitleCutAddsTheTitlesCharactersToTheLatinCut) {
  namespace fs = std::filesystem;
  const fs::path src = ZAVIK_SOURCE_DIR "/assets";
  const fs::path dir = AssetsWithFonts("title-cut-assets", {"NotoSansCJKjp-Regular.latin.otf",
                                                            "NotoSansCJKjp-Bold.latin.otf",
                                                            "NotoSansCJKjp-Bold.title.otf"});
  ASSERT_TRUE(AssetPaths::Init(dir.string()));
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  FontConfig config;
  config.systemFonts = false;
  ImGuiLayer ui(*dev, config);
  ImFont* f = ImGuiFonts::Get(ui, FontWeight::Bold, 48);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->FindGlyphNoFallback('A'), nullptr);
  EXPECT_NE(f->FindGlyphNoFallback(u'ス'), nullptr); // "Start" in Japanese
  EXPECT_NE(f->FindGlyphNoFallback(u'始'), nullptr); // and in Chinese
  EXPECT_EQ(f->FindGlyphNoFallback(u'北'), nullptr); // not on the title
  for (const char* name : {"NotoSansCJKjp-Regular.subset.otf", "NotoSansCJKjp-Bold.subset.otf"})
    fs::copy_file(src / "fonts" / name, dir / "fonts" / name);
  EXPECT_TRUE(ui.RefreshFonts());
  f = ImGuiFonts::Get(ui, FontWeight::Bold, 48);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->FindGlyphNoFallback(u'北'), nullptr);
  EXPECT_NE(f->FindGlyphNoFallback(u'ス'), nullptr);
  AssetPaths::Init(src.string());
}

TEST(Headless, TrailRestartsFreshWhenReEnabled) {
  Scene scene;
  FrameLoop loop(scene);
  GameObject* go = scene.CreateGameObject("piece");
  auto* trail = go->AddComponent<TrailEffect>();
  // Ten seconds is far longer than the few frames run here, so no point expires by age and only
  // disabling can empty the trail.
  trail->time = 10;
  for (int i = 0; i < 5; ++i) {
    go->transform().SetPosition({0, -1.0f * i, 0});
    loop.RunFixedFrames(1);
  }
  EXPECT_GE(trail->points().size(), 5u);
  trail->SetEnabled(false);
  // Disabling clears the points at once, without waiting for another frame.
  EXPECT_TRUE(trail->points().empty());
  // The move happens while the trail is off. If old points survived, or the position were
  // remembered from before, a point with y between -4 and 0 would show up in the loop below.
  go->transform().SetPosition({0, 20, 0});
  trail->SetEnabled(true);
  loop.RunFixedFrames(1);
  // Only the new spot: no streak back to where it was switched off.
  for (const auto& p : trail->points()) EXPECT_FLOAT_EQ(p.position.y, 20);
}

} // namespace
