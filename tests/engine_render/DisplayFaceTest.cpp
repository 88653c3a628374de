// The display face: a large text made only of its glyphs (the title's logo) is drawn from a
// face of its own size, sharp, instead of being enlarged from the largest text face.

#include <gtest/gtest.h>

#include "engine/render/AssetPaths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/internal/ImGuiFonts.h"

namespace {

TEST(DisplayFace, ALargeTextOfItsGlyphsIsDrawnFromItsOwnFaceNotEnlarged) {
  engine::AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  auto dev = engine::GraphicsDevice::Create(engine::GraphicsMode::Headless);
  engine::FontConfig config;
  config.displaySize = 250;
  config.displayGlyphs = "Zavik";
  engine::ImGuiLayer ui(*dev, config);
  using engine::detail::ImGuiFonts;
  const engine::FontWeight bold = engine::FontWeight::Bold;
  // The logo at its size: a face at least as large, so no glyph is enlarged.
  ImFont* logo = ImGuiFonts::Get(ui, bold, 250, "Zavik");
  ASSERT_NE(logo, nullptr);
  EXPECT_GE(logo->FontSize, 250);
  // A text with a character the face lacks, or a small one, is drawn as before.
  EXPECT_LT(ImGuiFonts::Get(ui, bold, 250, "Zavik!")->FontSize, 250);
  EXPECT_LT(ImGuiFonts::Get(ui, bold, 40, "Zavik")->FontSize, 100);
}

} // namespace
