// Every ground as the player sees it in play, rendered offscreen at 1080x1920
// through the game's camera: it carries a pattern of its own (joints, planks,
// turf, panes, bricks … — not a flat slab), its top's far edge stands out
// from the sky behind it, and no two grounds look alike. With
// ZAVIK_SCREEN_SHOTS naming a folder the pictures are kept there.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "data/EquipGroundUseCase.h"
#include "data/UserRepository.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"
#include "game/GroundCatalogue.h"
#include "game/GroundManager.h"
#include "tests/support/TempFolder.h"

namespace Zavik::Test {
namespace {

using Rgb = std::array<float, 3>;

Rgb At(const engine::Sprite& shot, int x, int y) {
  const uint8_t* p = &shot.pixels()[(size_t(y) * shot.width() + x) * 4];
  return {float(p[0]), float(p[1]), float(p[2])};
}

/// CIE L*a*b* of an sRGB colour (D65).
Rgb Lab(const Rgb& c) {
  auto lin = [](float v) {
    v /= 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  const float r = lin(c[0]), g = lin(c[1]), b = lin(c[2]);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// How far apart two colours look (CIE76 delta E: about 2 is just noticeable).
float DeltaE(const Rgb& a, const Rgb& b) {
  const Rgb p = Lab(a), q = Lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

float Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

/// Mean colour and the spread of brightness (standard deviation, 0..255) over a rectangle.
struct Patch {
  Rgb mean{};
  float spread = 0;
};
Patch Measure(const engine::Sprite& shot, float x0, float x1, float y0, float y1) {
  Patch out;
  double sum[3] = {}, lum = 0, lum2 = 0;
  int n = 0;
  for (int y = std::max(0, int(y0)); y < std::min(shot.height(), int(y1)); ++y)
    for (int x = std::max(0, int(x0)); x < std::min(shot.width(), int(x1)); ++x) {
      const Rgb c = At(shot, x, y);
      for (int k = 0; k < 3; ++k) sum[k] += c[k];
      const double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
      lum += l, lum2 += l * l;
      ++n;
    }
  if (!n) return out;
  for (int k = 0; k < 3; ++k) out.mean[k] = float(sum[k] / n);
  const double m = lum / n;
  out.spread = float(std::sqrt(std::max(0.0, lum2 / n - m * m)));
  return out;
}

TEST(GroundLook, EachGroundHasAPatternOfItsOwnAndStandsOutFromTheSky) {
  TestSupport::TempFolder temp("groundlook");
  const char* keep = std::getenv("ZAVIK_SCREEN_SHOTS");
  const std::string out = keep ? keep : temp.string();
  engine::RuntimeOptions options;
  options.mode = engine::GraphicsMode::Offscreen;
  options.dataDir = temp.string() + "/data";
  options.assetsDir = ZAVIK_SOURCE_DIR "/assets";
  options.lang = "en";
  auto rt = engine::Runtime::Create(options);
  ASSERT_TRUE(rt);
  engine::Scene& scene = rt->scene();
  std::optional<App::GameWorld> world;
  {
    engine::Scene::BuildScope scope(scene);
    std::string error;
    world = App::BuildGameWorld(scene, {ZAVIK_SOURCE_DIR "/assets"}, &error);
    ASSERT_TRUE(world) << error;
  }
  auto grounds = GroundCatalogue::Load(ZAVIK_SOURCE_DIR "/assets");
  ASSERT_TRUE(grounds);
  rt->Run(2);

  std::vector<Patch> faces;
  for (const GroundCatalogue::GroundSpec& g : *grounds) {
    SCOPED_TRACE(g.name + " (" + g.style + ")");
    EquipGroundUseCase(std::make_shared<UserRepository>()).Execute(g.id);
    world->groundManager->ShowGround();
    rt->Run(3);
    const std::string path = out + "/ground-" + std::to_string(g.id) + ".png";
    ASSERT_TRUE(rt->SaveScreenshot(path));
    std::shared_ptr<engine::Sprite> shot = engine::Sprite::Load(path);
    ASSERT_TRUE(shot);
    const engine::Camera& cam = *world->camera;
    auto screen = [&](float x, float y, float z) { return cam.WorldToScreenPoint({x, y, z}); };
    const float hw = g.width / 2, hd = g.depth / 2;
    // The front face, its middle part (clear of rims, lips and the ends).
    const engine::Vec3 frontTop = screen(-0.8f * hw, -0.25f * g.height, hd);
    const engine::Vec3 frontBottom = screen(0.8f * hw, -0.85f * g.height, hd);
    const Patch front = Measure(*shot, frontTop.x, frontBottom.x, frontTop.y, frontBottom.y);
    // The top, seen at a slant between its far and near edges.
    const engine::Vec3 far = screen(-0.8f * hw, 0, -0.6f * hd),
                       near = screen(0.8f * hw, 0, 0.6f * hd);
    const Patch top = Measure(*shot, far.x, near.x, far.y, near.y);
    // A pattern of its own, on its face or its top: not one flat colour.
    EXPECT_GT(std::max(front.spread, top.spread), 6.0f)
        << "front spread " << front.spread << ", top spread " << top.spread;
    faces.push_back(front);

    // The far edge of the top against the sky just above it, across the middle of the ground:
    // how different the two look (a white top over a pale blue sky hardly does).
    float contrast = 0;
    int columns = 0;
    const engine::Vec3 edgeLeft = screen(-0.7f * hw, 0, -hd), edgeRight = screen(0.7f * hw, 0, -hd);
    const int edge = int(std::lround(edgeLeft.y));
    for (int x = int(edgeLeft.x); x < int(edgeRight.x); x += 4) {
      if (edge - 6 < 0 || edge + 6 >= shot->height()) continue;
      const Rgb sky = At(*shot, x, edge - 6);
      float best = 0;
      for (int k = 1; k <= 5; ++k) {
        const Rgb c = At(*shot, x, edge + k);
        best = std::max(best, DeltaE(c, sky));
      }
      contrast += best;
      ++columns;
    }
    ASSERT_GT(columns, 0);
    std::printf("%s contrast %.1f front %.1f top %.1f\n", g.name.c_str(), contrast / float(columns),
                front.spread, top.spread);
    EXPECT_GT(contrast / float(columns), 20.0f) << "the top melts into the sky";
  }
  // No two grounds alike: their faces' colours differ.
  for (size_t i = 0; i < faces.size(); ++i)
    for (size_t j = i + 1; j < faces.size(); ++j)
      EXPECT_GT(Distance(faces[i].mean, faces[j].mean), 20.0f)
          << (*grounds)[i].name << " and " << (*grounds)[j].name;
}

} // namespace
} // namespace Zavik::Test
