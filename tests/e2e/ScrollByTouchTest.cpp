// Scroll lists as a player scrolls them in the assembled game: the book dragged
// by a finger that starts on its cells (fast, slow, step by step, flicked),
// by the mouse and by the wheel through the platform's own events, until its
// last cell shows; a tap on a cell is still a tap; and the shop's list, whose
// cells are buttons, scrolls by a drag that starts on a cell without buying.

#include <cmath>

#include "collection/MapPieceCollectionPopup.h"
#include "collection/UiCollectionProgress.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopPopup.h"
#include "tests/e2e/GameRun.h"
#include "ui/FooterMenu.h"
#include "ui/dialogs/CommonPopup.h"

namespace Zavik::Test {
namespace {

using engine::PointerPhase;
using engine::Vec2;

class ScrollByTouch : public GameRun {
protected:
  static engine::Popup* Top() {
    auto visible = engine::PopupManager::VisiblePopups();
    return visible.empty() ? nullptr : visible.back();
  }
  /// Opens the book from the footer and lets it pop in.
  MapPieceCollectionPopup* OpenBook() {
    WaitForFooter();
    TapButton(S().footerMenu->collectionProgress->_button);
    Frames(30);
    engine::Popup* top = Top();
    return top ? top->GetComponent<MapPieceCollectionPopup>() : nullptr;
  }
  static float Offset(const MapPieceCollectionPopup& book) { return book.scroll->scrollOffset().y; }
  static engine::Rect ScreenRectOf(engine::GameObject& go) {
    return engine::GetRectTransform(go).ScreenRect();
  }
  /// A finger from `a` to `b` in `moves` moves, `hold` frames after each, then lifted at `b`.
  void FingerDrag(Vec2 a, Vec2 b, int moves, int hold = 0) {
    drive.Touch(PointerPhase::Down, a);
    for (int i = 1; i <= moves; ++i) {
      drive.Touch(PointerPhase::Move, a + (b - a) * (float(i) / float(moves)));
      if (hold) Frames(hold);
    }
    drive.Touch(PointerPhase::Up, b);
  }
  /// The centre of cell `i` of the book on the screen.
  static Vec2 CellCentre(MapPieceCollectionPopup& book, size_t i) {
    return ScreenRectOf(book.Cells()[i]->gameObject()).center();
  }
  /// Platform events as the window system delivers them, handled in the next frame.
  void Platform(const engine::PlatformEvent& e) {
    rt->device().InjectEvent(e);
    Frames(1);
  }
  void WaitUntilResting(MapPieceCollectionPopup& book) {
    ASSERT_GE(RunUntil([&] { return book.scroll->velocity() == Vec2{}; }, 600), 0);
  }
};

TEST_F(ScrollByTouch, AFingerThatStartsOnACellScrollsTheBookHoweverItMoves) {
  struct Case {
    const char* what;
    int moves, hold;
  };
  for (const Case& c : {Case{"fast", 2, 0}, Case{"slow", 40, 0}, Case{"step by step", 8, 10}}) {
    SCOPED_TRACE(c.what);
    Close();
    Launch();
    MapPieceCollectionPopup* book = OpenBook();
    ASSERT_NE(book, nullptr);
    ASSERT_GT(book->scroll->ScrollableExtent().y, 0) << "the book is taller than its viewport";
    // From the middle of the second row's cell, 300 px up.
    const Vec2 from = CellCentre(*book, 4);
    FingerDrag(from, from + Vec2{0, -300}, c.moves, c.hold);
    WaitUntilResting(*book);
    EXPECT_GT(Offset(*book), 200) << "the grid followed the finger";
    EXPECT_EQ(Top(), &*book->popup) << "the book stays open";
  }
}

TEST_F(ScrollByTouch, AFlickKeepsTheBookGoingAfterTheFingerLifts) {
  Launch();
  MapPieceCollectionPopup* book = OpenBook();
  ASSERT_NE(book, nullptr);
  const Vec2 from = CellCentre(*book, 7);
  FingerDrag(from, from + Vec2{0, -240}, 4);
  const float atRelease = Offset(*book);
  Frames(20);
  EXPECT_GT(Offset(*book), atRelease + 100) << "the grid coasts on";
  WaitUntilResting(*book);
}

TEST_F(ScrollByTouch, DragsBringTheLastCellIntoView) {
  Launch();
  MapPieceCollectionPopup* book = OpenBook();
  ASSERT_NE(book, nullptr);
  ASSERT_GE(book->Cells().size(), 47u);
  const engine::Rect view = ScreenRectOf(book->scroll->gameObject());
  auto lastInView = [&] {
    const engine::Rect last = ScreenRectOf(book->Cells().back()->gameObject());
    return last.yMin() >= view.yMin() - 1 && last.yMax() <= view.yMax() + 1;
  };
  EXPECT_FALSE(lastInView());
  for (int i = 0; i < 30 && !lastInView(); ++i) {
    const Vec2 from{view.center().x, view.yMin() + view.height * 0.8f};
    FingerDrag(from, from + Vec2{0, -view.height * 0.5f}, 6);
    WaitUntilResting(*book);
  }
  EXPECT_TRUE(lastInView());
}

TEST_F(ScrollByTouch, TheWindowSystemsTouchMouseAndWheelScrollTheBook) {
  Launch();
  MapPieceCollectionPopup* book = OpenBook();
  ASSERT_NE(book, nullptr);
  using E = engine::PlatformEvent;
  const Vec2 from = CellCentre(*book, 4);
  const Vec2 to = from + Vec2{0, -300};
  // A finger, as the phone (and the browser's touch) sends it.
  Platform(E::PointerDownAt(from, 7, engine::PointerSource::Touch));
  for (int i = 1; i <= 5; ++i)
    Platform(
        E::PointerMoveTo(from + (to - from) * (i / 5.0f), true, 7, engine::PointerSource::Touch));
  Platform(E::PointerUpAt(to, 7, engine::PointerSource::Touch));
  WaitUntilResting(*book);
  const float afterFinger = Offset(*book);
  EXPECT_GT(afterFinger, 200);
  // The mouse dragged back down.
  Platform(E::PointerDownAt(to));
  for (int i = 1; i <= 5; ++i) Platform(E::PointerMoveTo(to + (from - to) * (i / 5.0f)));
  Platform(E::PointerUpAt(from));
  WaitUntilResting(*book);
  EXPECT_LT(Offset(*book), afterFinger - 200);
  // The wheel: towards the user goes down the list, away from the user back to the top.
  book->scroll->SetScrollOffset({});
  Platform(E::WheelAt(from, {0, -3}));
  Frames(2);
  const float afterWheel = Offset(*book);
  EXPECT_GT(afterWheel, 300);
  Platform(E::WheelAt(from, {0, 1}));
  Frames(2);
  EXPECT_LT(Offset(*book), afterWheel);
  EXPECT_GE(Offset(*book), 0);
  EXPECT_EQ(Top(), &*book->popup);
}

TEST_F(ScrollByTouch, ATapOnABookCellIsATapAndCloseStillCloses) {
  Launch();
  MapPieceCollectionPopup* book = OpenBook();
  ASSERT_NE(book, nullptr);
  TapAt(CellCentre(*book, 1));
  Frames(30);
  EXPECT_EQ(Top(), &*book->popup) << "a cell is inside the book: it does not close it";
  EXPECT_EQ(Offset(*book), 0);
  TapButton(book->buttonClose);
  Frames(40);
  EXPECT_EQ(Top(), nullptr);
}

TEST_F(ScrollByTouch, TheShopScrollsByADragThatStartsOnACellAndBuysNothing) {
  // A wide, short window: the shop's list is taller than its viewport.
  Launch();
  WaitForFooter();
  TapButton(S().shopButton);
  Frames(30);
  engine::Popup* top = Top();
  ShopPopup* shop = top ? top->GetComponent<ShopPopup>() : nullptr;
  ASSERT_NE(shop, nullptr);
  engine::ScrollList& list = *shop->loopListView;
  if (list.ScrollableExtent().y <= 0) GTEST_SKIP() << "the catalogue fits the shop's viewport";
  engine::GameObject* row = list.ShownItem(1);
  ASSERT_NE(row, nullptr);
  const Vec2 from = ScreenRectOf(*row).center();
  FingerDrag(from, from + Vec2{0, -250}, 5);
  Frames(60);
  EXPECT_GT(list.scrollOffset().y, 100);
  EXPECT_EQ(Top(), top) << "the drag opened no confirmation";
}

} // namespace
} // namespace Zavik::Test
