// Where the UI draws: the squares of the screen a frame's triangles may touch, from its draw data.
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <vector>

#include "engine/render/AssetPaths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"

using namespace engine;

namespace {

// One drawing and the squares it must mark. The cells have to be listed in ascending order, since
// the test gathers marked indices by walking the mask from 0 and compares the two vectors element
// by element.
struct CoverCase {
  const char* what;
  std::function<void(ImDrawList&)> draw;
  std::vector<int> cells; ///< marked cells (row * cols + col) of a 32-px grid over 540 x 960
};

TEST(UiCoverage, MarksTheSquaresTheFrameDrawsIntoAndNoOthers) {
  AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
  auto dev = GraphicsDevice::Create(GraphicsMode::Headless, 540, 960);
  ImGuiLayer ui(*dev);
  constexpr int cols = 17; // 540 / 32, rounded up
  const CoverCase cases[] = {
      {"nothing drawn", [](ImDrawList&) {}, {}},
      {"a rectangle inside one square",
       [](ImDrawList& l) {
         l.AddRectFilled({70, 40}, {90, 60}, IM_COL32_WHITE);
       },
       {1 * cols + 2}},
      {"a rectangle across a corner of four squares",
       [](ImDrawList& l) {
         // A square's edge lies at 64 on both axes, so 60 to 70 falls in columns 1 and 2 and rows
         // 1 and 2: cells 18, 19, 35 and 36. Half opacity still counts as drawing.
         l.AddRectFilled({60, 60}, {70, 70}, IM_COL32(0, 0, 0, 128));
       },
       {1 * cols + 1, 1 * cols + 2, 2 * cols + 1, 2 * cols + 2}},
      {"a fully transparent rectangle leaves the screen as it was",
       [](ImDrawList& l) {
         l.AddRectFilled({0, 0}, {540, 960}, IM_COL32(255, 255, 255, 0));
       },
       {}},
      {"a rectangle clipped to the right edge of the screen",
       [](ImDrawList& l) {
         // What is left on the screen, 530 to 540 by 950 to 960, lies in column 16 of row 29, the
         // last cell: 29 * 17 + 16 = 509.
         l.AddRectFilled({530, 950}, {600, 1000}, IM_COL32_WHITE);
       },
       {29 * cols + 16}},
      {"the clip rectangle cuts the drawing down",
       [](ImDrawList& l) {
         l.PushClipRect({0, 0}, {31, 31});
         l.AddRectFilled({0, 0}, {300, 300}, IM_COL32_WHITE);
         l.PopClipRect();
       },
       {0}},
  };
  for (const CoverCase& c : cases) {
    // ImGui takes drawing only between the start and the end of a frame, and the mask is read
    // after EndFrame, once the frame's draw data is complete.
    ui.NewFrame();
    c.draw(*ImGui::GetForegroundDrawList());
    ui.EndFrame();
    std::vector<uint8_t> mask;
    ui.DrawnCells(32, 540, 960, mask);
    ASSERT_EQ(mask.size(), size_t(cols * 30)) << c.what;
    std::vector<int> marked;
    for (size_t i = 0; i < mask.size(); ++i)
      if (mask[i]) marked.push_back(int(i));
    EXPECT_EQ(marked, c.cells) << c.what;
  }
}

} // namespace
