// Damaged font files: the checks refuse each kind of damage the rasteriser would crash on, and
// the ImGui layer falls back to the next font with one logged error per damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/AssetPaths.h"
#include "engine/render/FontFile.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "tests/common/LogCapture.h"

using namespace engine;

namespace {

const char* kShipped = ZAVIK_SOURCE_DIR "/assets/fonts/NotoSansCJKjp-Regular.subset.otf";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Damage {
  const char* what;
  std::string bytes;
};

std::vector<Damage> Damages(const std::string& good) {
  std::vector<Damage> d = {{"empty", ""},
                           {"10 bytes", good.substr(0, 10)},
                           {"header only", good.substr(0, 200)},
                           {"truncated to a tenth", good.substr(0, good.size() / 10)},
                           {"truncated to half", good.substr(0, good.size() / 2)},
                           {"one byte short", good.substr(0, good.size() - 1)}};
  std::string garbage(good.size(), '\0');
  uint32_t x = 12345;
  for (char& c : garbage) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  d.push_back({"garbage", garbage});
  std::string ttcGarbage = "ttcf" + garbage.substr(4);
  d.push_back({"collection header over garbage", ttcGarbage});
  // Bit flips in the table directory, in the outlines and near the end.
  for (double at : {0.002, 0.01, 0.3, 0.6, 0.99}) {
    std::string flipped = good;
    flipped[static_cast<size_t>(at * static_cast<double>(good.size()))] ^= 0x10;
    d.push_back({"bit flip", flipped});
  }
  return d;
}

TEST(FontFile, AcceptsWholeFontsAndRefusesEveryDamage) {
  const std::string good = Slurp(kShipped);
  ASSERT_GT(good.size(), 1000u);
  EXPECT_EQ(FontFile::Problem(good), std::nullopt);
  EXPECT_NE(FontFile::Problem(good, 1), std::nullopt) << "a single font has no face 1";
  for (const char* other : {"NotoSansCJKjp-Bold", "NotoSansCJKsc-Regular", "NotoSansCJKsc-Bold"})
    EXPECT_EQ(FontFile::Problem(
                  Slurp(std::string(ZAVIK_SOURCE_DIR "/assets/fonts/") + other + ".subset.otf")),
              std::nullopt)
        << other;
  const std::string ttc = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  if (std::filesystem::exists(ttc)) {
    const std::string system = Slurp(ttc);
    EXPECT_EQ(FontFile::Problem(system, 0), std::nullopt);
    EXPECT_EQ(FontFile::Problem(system, 2), std::nullopt);
  }
  for (const Damage& d : Damages(good)) {
    const std::optional<std::string> problem = FontFile::Problem(d.bytes);
    EXPECT_TRUE(problem.has_value()) << d.what;
  }
}

// A truncated and a garbage font given as the game's fonts: the layer builds its atlas from the
// shipped fonts instead, and says once for each file why it was passed over.
TEST(FontFile, TheLayerFallsBackFromDamagedFilesWithOneErrorEach) {
  AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  const std::string good = Slurp(kShipped);
  const std::filesystem::path dir = ::testing::TempDir() + "/damaged-fonts";
  std::filesystem::create_directories(dir);
  const std::string truncated = (dir / "truncated.otf").string();
  const std::string garbage = (dir / "garbage.otf").string();
  std::ofstream(truncated, std::ios::binary) << good.substr(0, good.size() / 3);
  std::ofstream(garbage, std::ios::binary) << Damages(good)[6].bytes;

  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  LogCapture log;
  FontConfig config;
  config.regularPath = truncated;
  config.boldPath = garbage;
  ImGuiLayer ui(*dev, config);
  EXPECT_TRUE(ui.hasCjkFont());
  EXPECT_NE(ui.fontPath(), truncated);
  EXPECT_EQ(log.Count(LogLevel::Error, "truncated.otf"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "garbage.otf"), 1);
  EXPECT_GT(ui.atlasWidth(), 0);
}

} // namespace

namespace {

// Han characters both scripts share are drawn with the shapes of the language shown: the atlas
// follows a change of language at the next frame.
TEST(FontFile, TheLayerTakesTheChineseFaceFirstOnceTheLanguageIsChinese) {
  AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless);
  ImGuiLayer ui(*dev);
  EXPECT_NE(ui.fontPath().find("NotoSansCJKjp-Regular"), std::string::npos) << ui.fontPath();
  ui.SetLanguage("zh");
  ui.NewFrame();
  ui.Render();
  EXPECT_NE(ui.fontPath().find("NotoSansCJKsc-Regular"), std::string::npos) << ui.fontPath();
  ui.SetLanguage("ja");
  ui.NewFrame();
  ui.Render();
  EXPECT_NE(ui.fontPath().find("NotoSansCJKjp-Regular"), std::string::npos) << ui.fontPath();
}

} // namespace
