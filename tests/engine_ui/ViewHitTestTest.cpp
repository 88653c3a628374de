// A press lands on a widget where it is drawn: while its view slides or pops
// in (or out), the hit test follows the view's visual offset and scale, not
// the final layout.

#include "UiFixture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/View.h"

namespace uitest {
namespace {

class ViewHitTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    background = Panel("Background", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    sheet = scene.CreateGameObject("Sheet", &canvas->transform());
    GetRectTransform(*sheet).Stretch();
    view = sheet->AddComponent<View>("Sheet");
    button = MakeButton("Button", &sheet->transform(), {0.5f, 0.5f}, {0, 0}, {300, 150}, &clicks);
    view->HideImmediately();
  }
  /// Where the button's centre is drawn now: its layout centre moved by the view's offset.
  Vec2 DrawnCentre() const {
    const float unit = std::fabs(sheet->transform().lossyScale().y);
    const Vec2 off = view->visualOffset();
    return Centre(button->gameObject()) + Vec2{off.x * unit, -off.y * unit};
  }
  GameObject* background = nullptr;
  GameObject* sheet = nullptr;
  View* view = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ViewHitTest, ASlidingViewTakesPressesWhereItIsDrawnNotWhereItWillRest) {
  struct Case {
    const char* name;
    ViewTransition transition;
  };
  const Case cases[] = {
      {"in from below", ViewTransition::SlideUp},
      {"in from above", ViewTransition::SlideDown},
      {"in from the right", ViewTransition::SlideLeft},
      {"in from the left", ViewTransition::SlideRight},
  };
  const Vec2 rest = Centre(button->gameObject());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->HideImmediately();
    view->showTransition = c.transition;
    view->showDuration = 1.0f;
    view->Show();
    Frames(1);
    // Drawn (faintly) almost a whole screen away from its resting place: not there yet.
    ASSERT_EQ(view->state(), ViewState::Showing);
    ASSERT_GT(view->canvasGroup().alpha(), 0.0f);
    EXPECT_EQ(UiSystem::Raycast(rest), background);
    clicks = 0;
    Tap(rest);
    EXPECT_EQ(clicks, 0) << "pressed while drawn off its place";
    // Halfway in, it is on the screen at its drawn place.
    while (view->visualOffset().Length() > 500) Frames(1);
    const Vec2 drawn = DrawnCentre();
    ASSERT_GT((drawn - rest).Length(), 150.0f);
    EXPECT_EQ(UiSystem::Raycast(drawn), &button->gameObject());
    EXPECT_EQ(UiSystem::Raycast(rest), background);
    Tap(drawn);
    EXPECT_EQ(clicks, 1);
    Frames(70);
    ASSERT_EQ(view->state(), ViewState::Shown);
    EXPECT_EQ(UiSystem::Raycast(rest), &button->gameObject());
  }
}

TEST_F(ViewHitTest, APoppingViewTakesPressesOnlyWithinItsScaledSize) {
  view->showTransition = ViewTransition::Scale;
  view->showDuration = 1.0f;
  view->Show();
  Frames(1);
  ASSERT_LT(view->visualScale(), 0.85f);
  // The button is 300 wide about the view's centre, which is the scaling centre: drawn at 0.8
  // of its size, a point 140 from its centre is beside it, a point 100 from it is on it.
  const Vec2 centre = Centre(button->gameObject());
  EXPECT_EQ(UiSystem::Raycast(centre + Vec2{140, 0}), background);
  EXPECT_EQ(UiSystem::Raycast(centre + Vec2{100, 0}), &button->gameObject());
  Frames(70);
  EXPECT_EQ(UiSystem::Raycast(centre + Vec2{140, 0}), &button->gameObject());
}

} // namespace
} // namespace uitest
