// Anchors, pivots and the reference-canvas scale at two window sizes.

#include "UiFixture.h"

#include <vector>

#include "engine/ui/GridLayout.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {};

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 0.01f);
  EXPECT_NEAR(r.y, want.y, 0.01f);
  EXPECT_NEAR(r.width, want.width, 0.01f);
  EXPECT_NEAR(r.height, want.height, 0.01f);
}

TEST_F(LayoutTest, AnchorsAndPivotFollowTheScreen) {
  // Top-right corner badge: pivot at its own top-right, 20 in and 30 down.
  GameObject* badge = scene.CreateGameObject("Badge", &canvas->transform());
  auto& b = GetRectTransform(*badge);
  b.SetAnchors({1, 1}, {1, 1});
  b.SetPivot({1, 1});
  b.SetSizeDelta({200, 100});
  b.SetAnchoredPosition({-20, -30});
  // Bottom bar: stretched across, 150 high, 10 in from each side.
  GameObject* bar = scene.CreateGameObject("Bar", &canvas->transform());
  auto& r = GetRectTransform(*bar);
  r.SetAnchors({0, 0}, {1, 0});
  r.SetPivot({0.5f, 0});
  r.SetSizeDelta({-20, 150});
  r.SetAnchoredPosition({0, 10});
  // A child centred in the bar, scaled with everything else.
  GameObject* dot = scene.CreateGameObject("Dot", &bar->transform());
  GetRectTransform(*dot).Place({0.5f, 0.5f}, {0, 0}, {50, 50});

  struct Case {
    int w, h;
    float match;
    Rect badge, bar, dot; // screen pixels, top-left origin
  };
  const Case cases[] = {
      // The reference size itself: canvas units are pixels.
      {1080, 1920, 0, {860, 30, 200, 100}, {10, 1760, 1060, 150}, {515, 1810, 50, 50}},
      // Half the size: everything halves.
      {540, 960, 0, {430, 15, 100, 50}, {5, 880, 530, 75}, {257.5f, 905, 25, 25}},
      // A taller phone matching width: scale 1, the canvas grows to 2400 high.
      {1080, 2400, 0, {860, 30, 200, 100}, {10, 2240, 1060, 150}, {515, 2290, 50, 50}},
      // Same phone matching height: scale 1.25, the canvas is 864 wide.
      {1080,
       2400,
       1,
       {805, 37.5f, 250, 125},
       {12.5f, 2200, 1055, 187.5f},
       {508.75f, 2262.5f, 62.5f, 62.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " +
                 std::to_string(c.match));
    Screen::Set(c.w, c.h);
    canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
    UiSystem::UpdateLayout();
    ExpectRect(b.ScreenRect(), c.badge);
    ExpectRect(r.ScreenRect(), c.bar);
    ExpectRect(GetRectTransform(*dot).ScreenRect(), c.dot);
    // The anchored position is what was authored, whatever the screen.
    EXPECT_EQ(b.anchoredPosition(), (Vec2{-20, -30}));
  }
}

TEST_F(LayoutTest, MovedTransformIsKeptAsAnchoredPositionAcrossResize) {
  GameObject* toast = scene.CreateGameObject("Toast", &canvas->transform());
  auto& t = GetRectTransform(*toast);
  t.Place({1, 0.5f}, {0, 0}, {400, 100});
  UiSystem::UpdateLayout();
  // A tween moves the local x by -450 from the anchor point (the right edge).
  Vec3 lp = toast->transform().localPosition();
  toast->transform().SetLocalPosition({lp.x - 450, lp.y, lp.z});
  EXPECT_EQ(t.anchoredPosition(), (Vec2{-450, 0}));
  Screen::Set(1080, 2400, 1);
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1; // canvas becomes 864 wide
  UiSystem::UpdateLayout();
  EXPECT_EQ(t.anchoredPosition(), (Vec2{-450, 0}));
  EXPECT_NEAR(toast->transform().localPosition().x, 864 * 0.5f - 450, 0.01f);
}

TEST_F(LayoutTest, ScreenAndLocalPointsRoundTripUnderScale) {
  Screen::Set(540, 960);
  GameObject* panel = Panel("Panel", &canvas->transform(), {0.5f, 0.5f}, {100, 200}, {400, 300});
  panel->transform().SetLocalScale({2, 2, 1});
  auto& rt = GetRectTransform(*panel);
  // Panel centre: canvas (540+100, 960+200) in reference units -> screen (320, 380) at 0.5.
  EXPECT_EQ(rt.LocalPointToScreenPoint({0, 0}), (Vec2{320, 380}));
  Vec2 local = rt.ScreenPointToLocalPoint({320 + 50, 380 - 100});
  EXPECT_NEAR(local.x, 50, 1e-3f); // 50 px = 100 units at scale 0.5, halved again by the 2x
  EXPECT_NEAR(local.y, 100, 1e-3f);
  EXPECT_TRUE(rt.ContainsScreenPoint({320 + 195, 380})); // inside the 2x scaled width
  EXPECT_FALSE(rt.ContainsScreenPoint({320 + 205, 380}));
}

// The layout pass runs only when something it reads has changed: a still screen is not laid out
// again, and every change, whichever way it is made, is in place for the next hit test.
TEST_F(LayoutTest, LaidOutOnlyAfterAChangeAndAlwaysCurrentForHitTests) {
  GameObject* holder = Panel("Holder", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
  auto* grid = holder->AddComponent<GridLayout>();
  grid->cellSize = {200, 200};
  grid->spacing = {0, 0};
  grid->paddingTop = grid->paddingBottom = 0;
  grid->fitHeight = false;
  grid->columns = 3;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 4; ++i)
    cells.push_back(Panel("Cell", &holder->transform(), {0.5f, 0.5f}, {0, 0}, {200, 200}));
  Frames(2);
  const uint64_t passes = UiSystem::LayoutPassCount();
  Frames(10);
  EXPECT_EQ(UiSystem::LayoutPassCount(), passes) << "nothing changed, nothing laid out";

  // Second row, second column: empty with three columns.
  const Vec2 probe{450, 960};
  EXPECT_EQ(UiSystem::Raycast(probe), holder);
  grid->columns = 2; // a public setting, changed with no call
  EXPECT_EQ(UiSystem::Raycast(probe), cells[2]) << "the third cell moved to the second row";
  cells[0]->SetActive(false);
  EXPECT_EQ(UiSystem::Raycast(probe), cells[3]) << "a hidden cell leaves its place";
  GetRectTransform(*holder).SetSizeDelta({600, 1000});
  EXPECT_EQ(UiSystem::Raycast({450, 760}), cells[3]) << "the taller grid starts higher";
  holder->transform().SetLocalPosition({100, -200, 0}); // moved by game code
  EXPECT_EQ(UiSystem::Raycast({550, 960}), cells[3]);
  Screen::Set(1080, 1920);
  const uint64_t before = UiSystem::LayoutPassCount();
  Frames(3);
  EXPECT_LE(UiSystem::LayoutPassCount() - before, 1u) << "settled: a still screen again";
}

} // namespace
} // namespace uitest
