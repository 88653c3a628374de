// The recycling list builds only what can be seen and reuses what scrolls away.

#include "UiFixture.h"

#include <set>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class ScrollListTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* view = scene.CreateGameObject("List", &canvas->transform());
    GetRectTransform(*view).Place({0.5f, 0.5f}, {0, 0}, {1000, 600});
    view->AddComponent<Image>(); // catches presses between rows
    view->AddComponent<RectMask>();
    list = view->AddComponent<ScrollList>();
    list->spacing = {0, 0};
    list->paddingTop = list->paddingBottom = 0;
    list->AddItemTemplate("Row", [](Scene& s, Transform* parent) {
      GameObject* row = s.CreateGameObject("Row", parent);
      GetRectTransform(*row).SetSizeDelta({1000, 100});
      row->AddComponent<Image>();
      row->AddComponent<Text>();
      return row;
    });
    builder = [this](ScrollList& l, int index) -> GameObject* {
      ++builds;
      if (index < 0) return nullptr;
      GameObject* row = l.NewListViewItem("Row");
      row->GetComponent<Text>()->SetText(std::to_string(index));
      return row;
    };
  }
  std::set<int> Shown() const {
    std::set<int> out;
    for (int i = 0; i < list->itemCount(); ++i)
      if (list->ShownItem(i)) out.insert(i);
    return out;
  }
  ScrollList* list = nullptr;
  ScrollList::ItemBuilder builder;
  int builds = 0;
};

TEST_F(ScrollListTest, BuildsOnlyVisibleRowsAndRecyclesThem) {
  list->Init(100, builder);
  // 600 high viewport, 100 high rows: rows 0..5 plus one row of overscan below.
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list->CreatedItemCount(), 7);
  EXPECT_EQ(list->ScrollableExtent().y, 100 * 100 - 600);

  list->JumpToIndex(50);
  EXPECT_EQ(*Shown().begin(), 49);
  EXPECT_EQ(*Shown().rbegin(), 56);
  EXPECT_LE(list->CreatedItemCount(), 8); // objects reused, not made per row
  GameObject* row50 = list->ShownItem(50);
  ASSERT_NE(row50, nullptr);
  EXPECT_EQ(row50->GetComponent<Text>()->text(), "50");
  // Row 50 sits at the viewport's top edge (screen y 660).
  EXPECT_NEAR(GetRectTransform(*row50).ScreenRect().y, 660, 0.01f);

  // Scrolling to the end clamps; a shorter list keeps only rows that exist.
  list->JumpToIndex(1000);
  EXPECT_EQ(*Shown().rbegin(), 99);
  list->SetItemCount(3);
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(list->scrollOffset().y, 0);
}

TEST_F(ScrollListTest, DragScrollsWithInertiaAndSpringsBackAtTheTop) {
  list->Init(100, builder);
  // Fling upwards by 300 px over a few frames.
  PointerInput::Inject(PointerPhase::Down, {540, 1100});
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    PointerInput::Inject(PointerPhase::Move, {540, 1100.0f - 50 * i});
    Frames(1);
  }
  PointerInput::Inject(PointerPhase::Up, {540, 800});
  Frames(1);
  // 300 under the finger plus one frame of coasting at about 50 per frame.
  float atRelease = list->scrollOffset().y;
  EXPECT_GT(atRelease, 320);
  EXPECT_LT(atRelease, 360);
  Frames(30);
  EXPECT_GT(list->scrollOffset().y, atRelease + 50); // it coasts on
  Frames(300);
  float rest = list->scrollOffset().y;
  Frames(10);
  EXPECT_EQ(list->scrollOffset().y, rest); // and stops
  EXPECT_FALSE(list->ShownItem(0));

  // Pull down past the top: the list follows less than the finger and springs back.
  list->SetScrollOffset({0, 0});
  PointerInput::Inject(PointerPhase::Down, {540, 800});
  PointerInput::Inject(PointerPhase::Move, {540, 1100});
  Frames(1);
  EXPECT_LT(list->scrollOffset().y, 0);
  EXPECT_GT(list->scrollOffset().y, -300);
  PointerInput::Inject(PointerPhase::Up, {540, 1100});
  Frames(60);
  EXPECT_EQ(list->scrollOffset().y, 0);
}

TEST_F(ScrollListTest, ButtonInARowClicksOnTapButNotWhenDragged) {
  int clicks = 0;
  list->Init(20, [&](ScrollList& l, int index) -> GameObject* {
    GameObject* row = l.NewListViewItem("Row");
    if (!row->GetComponent<Button>())
      subs.push_back(
          row->AddComponent<Button>()->OnClickAsObservable().Subscribe([&](Unit) { ++clicks; }));
    return row;
  });
  Vec2 p{540, 700};
  Tap(p);
  EXPECT_EQ(clicks, 1);
  PointerInput::Inject(PointerPhase::Down, p);
  PointerInput::Inject(PointerPhase::Move, {540, 650});
  PointerInput::Inject(PointerPhase::Up, {540, 650});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(list->scrollOffset().y, 0);
}

} // namespace
} // namespace uitest
