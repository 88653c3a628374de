// Gesture recognition and routing, driven through the injection path the bot uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ObservableEventTrigger.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Records every pointer event its object receives, as short words.
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
  std::vector<std::string> log;
  // Sum of the drag deltas since the test last cleared it, to compare with the finger's whole
  // movement.
  Vec2 dragSum{};
  // Written by both drag and end events, so after a finished gesture it holds the release
  // position.
  Vec2 lastPosition{};
  void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override {
    log.push_back("drag");
    dragSum += e.delta;
    lastPosition = e.position;
  }
  void OnEndDrag(const PointerEventData& e) override {
    log.push_back("end");
    lastPosition = e.position;
  }
};

// One injected event. The id names the finger, and tables with a single finger leave it at 0.
struct Step {
  PointerPhase phase;
  Vec2 pos;
  int id = 0;
};

// Steps to inject and the words the recorder should then hold, in order. The dpi is the scale in
// pixels per point.
struct GestureCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> expected;
  float dpi = 1;
};

// Joins words with single spaces, so down, up and click become "down up click" and an empty log
// becomes "". Comparing strings makes a failure show both sequences whole.
std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (auto& w : v) s += (s.empty() ? "" : " ") + w;
  return s;
}

class GestureTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The reset comes first so that it cannot undo the threshold and the picker set below.
    ProcessState::ResetAll();
    PointerInput::SetDragThreshold(10);
    play = scene.CreateGameObject("PlayArea");
    rec = play->AddComponent<Recorder>();
    // The play area covers the left half of the screen; the right half hits nothing.
    PointerInput::SetWorldPicker([this](Vec2 p) { return p.x < 500 ? play : nullptr; });
  }
  // The world picker captures this fixture, so process state is reset before the fixture goes
  // away.
  void TearDown() override { ProcessState::ResetAll(); }

  Scene scene;
  // Both pointers are owned by the scene and are good only until the play area is destroyed, which
  // one test does on purpose.
  GameObject* play = nullptr;
  Recorder* rec = nullptr;
};

using P = PointerPhase;

TEST_F(GestureTest, TableOfGestures) {
  // The threshold is 10 points. The wobble moves (6, 4), about 7.2 px, and stays a tap; a move of
  // 30 px starts a drag, and from then on the release gives "up end" in place of "up click". A
  // jump from x 100 to 800 has no move event, so begin and drag have to come from the release
  // itself. At 2 px per point the limit is 20 px, so 15 px is still a tap.
  const std::vector<GestureCase> cases = {
      {"tap", {{P::Down, {100, 100}}, {P::Up, {100, 100}}}, {"down", "up", "click"}},
      {"wobble below the threshold is still a tap",
       {{P::Down, {100, 100}}, {P::Move, {106, 104}}, {P::Up, {106, 104}}},
       {"down", "up", "click"}},
      {"drag past the threshold: no click",
       {{P::Down, {100, 100}}, {P::Move, {130, 100}}, {P::Move, {160, 100}}, {P::Up, {160, 100}}},
       {"down", "begin", "drag", "drag", "up", "end"}},
      {"release outside the object ends the drag there, no click",
       {{P::Down, {100, 100}}, {P::Move, {300, 100}}, {P::Move, {700, 100}}, {P::Up, {700, 100}}},
       {"down", "begin", "drag", "drag", "up", "end"}},
      {"jump out and release with no move in between still ends a drag",
       {{P::Down, {100, 100}}, {P::Up, {800, 100}}},
       {"down", "begin", "drag", "up", "end"}},
      {"second finger on the world ignored during a tap",
       {{P::Down, {100, 100}, 1},
        {P::Down, {200, 200}, 2},
        {P::Move, {400, 400}, 2},
        {P::Up, {400, 400}, 2},
        {P::Up, {100, 100}, 1}},
       {"down", "up", "click"}},
      {"second finger on the world ignored during a drag",
       {{P::Down, {100, 100}, 1},
        {P::Move, {150, 100}, 1},
        {P::Down, {300, 300}, 2},
        {P::Move, {50, 50}, 2},
        {P::Up, {50, 50}, 2},
        {P::Move, {200, 100}, 1},
        {P::Up, {200, 100}, 1}},
       {"down", "begin", "drag", "drag", "up", "end"}},
      {"threshold scales with DPI: 15 px is below 10 pt at 2 px/pt",
       {{P::Down, {100, 100}}, {P::Move, {115, 100}}, {P::Up, {115, 100}}},
       {"down", "up", "click"},
       2},
      {"press outside, release inside: nothing", {{P::Down, {700, 100}}, {P::Up, {100, 100}}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec->log.clear();
    rec->dragSum = {};
    // The scale outlives a case, so it is set for each one, including those that use the default
    // 1.
    PointerInput::SetDpiScale(c.dpi);
    // The whole gesture is queued first and then handled in one pass, as when several events
    // arrive within one frame.
    for (const auto& s : c.steps) PointerInput::Inject(s.phase, s.pos, s.id);
    PointerInput::ProcessEvents();
    EXPECT_EQ(Join(rec->log), Join(c.expected));
    EXPECT_FALSE(PointerInput::IsPointerDown());
    // In each case that ends in a drag, the first and last steps belong to the dragging finger, so
    // their difference is its whole movement.
    if (!c.steps.empty() && !rec->log.empty() && rec->log.back() == "end") {
      // Deltas add up to the first finger's whole movement; the end is where it was released.
      Vec2 moved = c.steps.back().pos - c.steps.front().pos;
      // The distance covered before the threshold was passed counts too: moves from 100 to 130 to
      // 160 must sum to 60, not to 60 less the threshold.
      EXPECT_FLOAT_EQ(rec->dragSum.x, moved.x);
      EXPECT_FLOAT_EQ(rec->dragSum.y, moved.y);
      EXPECT_EQ(rec->lastPosition, c.steps.back().pos);
    }
  }
}

TEST_F(GestureTest, InjectedEventsWaitForTheEventsPhase) {
  FrameLoop loop(scene);
  // Hooks event handling into the loop. The other tests have no loop and call ProcessEvents
  // themselves.
  PointerInput::Install(loop);
  PointerInput::Inject(P::Down, {100, 100});
  PointerInput::Inject(P::Up, {100, 100});
  EXPECT_TRUE(rec->log.empty());
  loop.RunFixedFrames(1);
  EXPECT_EQ(Join(rec->log), "down up click");
}

TEST_F(GestureTest, ObservableTriggerStreamsAndDestroyedTargetMidGesture) {
  auto* trig = play->AddComponent<ObservableEventTrigger>();
  int clicks = 0, ends = 0;
  auto d1 = trig->OnPointerClickAsObservable().Subscribe([&](auto&) { ++clicks; });
  auto d2 = trig->OnEndDragAsObservable().Subscribe([&](auto&) { ++ends; });
  // A tap, then a drag of 90 px: the tap gives the one click and the drag the one end, so neither
  // stream may answer to the other gesture.
  PointerInput::Inject(P::Down, {10, 10});
  PointerInput::Inject(P::Up, {10, 10});
  PointerInput::Inject(P::Down, {10, 10});
  PointerInput::Inject(P::Move, {100, 10});
  PointerInput::Inject(P::Up, {100, 10});
  PointerInput::ProcessEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ends, 1);

  // The object goes away during a drag: the release is dropped, nothing crashes.
  PointerInput::Inject(P::Down, {10, 10});
  PointerInput::Inject(P::Move, {100, 10});
  PointerInput::ProcessEvents();
  Destroy(play);
  // Destroy only marks the object; with no frame loop here, the flush has to be called to remove
  // it in mid-drag.
  scene.FlushDestroyed();
  PointerInput::Inject(P::Up, {100, 10});
  PointerInput::ProcessEvents();
  // The press must be forgotten even though its target was not there to receive the release.
  EXPECT_FALSE(PointerInput::IsPointerDown());
}

TEST_F(GestureTest, PressOnUiButtonNeverReachesTheWorld) {
  // The button lies over the play area, and at x 100 the world picker would also answer. The UI
  // has to be asked first for the press to stay with the button.
  PointerInput::SetUiPicker([](Vec2 p) { return UiSystem::Raycast(p); });
  auto* canvasGo = scene.CreateGameObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* btnGo = scene.CreateGameObject("Turn", &canvasGo->transform());
  // A 200x200 button at the canvas's lower-left corner: screen x 0..200, y 1720..1920.
  GetRectTransform(*btnGo).Place({0, 0}, {0, 0}, {200, 200});
  btnGo->AddComponent<Image>();
  auto* button = btnGo->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->OnClickAsObservable().Subscribe([&](Unit) { ++clicks; });

  PointerInput::Inject(P::Down, {100, 1800});
  PointerInput::Inject(P::Up, {100, 1800});
  // A drag that starts on the button belongs to the button too, not to the play area below.
  PointerInput::Inject(P::Down, {100, 1800});
  // At x 400 the finger is off the button and over the play area. The gesture stays with the
  // object it was pressed on, so neither a click nor a world event follows and the count stays at
  // 1.
  PointerInput::Inject(P::Move, {400, 1800});
  PointerInput::Inject(P::Up, {400, 1800});
  PointerInput::ProcessEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(rec->log.empty());

  // Beside the button the world gets the tap.
  PointerInput::Inject(P::Down, {300, 1800});
  // x 300 is past the button's right edge at 200 but still within the play area, which ends at
  // 500.
  PointerInput::Inject(P::Up, {300, 1800});
  PointerInput::ProcessEvents();
  EXPECT_EQ(Join(rec->log), "down up click");
}

// One finger holds (drags) the play area while another taps a button: the button clicks, the
// drag goes on untouched. A second finger that slides off the button, or a third finger, does
// not click; a second finger lifted after the first still clicks.
TEST_F(GestureTest, SecondFingerTapsAButtonWhileTheFirstDrags) {
  PointerInput::SetUiPicker([](Vec2 p) { return UiSystem::Raycast(p); });
  auto* canvasGo = scene.CreateGameObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* btnGo = scene.CreateGameObject("Turn", &canvasGo->transform());
  // Screen x 0..200, y 1720..1920 (lower left), over the play area's left half.
  GetRectTransform(*btnGo).Place({0, 0}, {0, 0}, {200, 200});
  btnGo->AddComponent<Image>();
  auto* button = btnGo->AddComponent<Button>();
  int clicks = 0;
  auto sub = button->OnClickAsObservable().Subscribe([&](Unit) { ++clicks; });

  struct Case {
    const char* name;
    std::vector<Step> steps;
    // Clicks expected on the button; what the play area should see is worked out from the first
    // finger's steps.
    int clicks;
  };
  // Finger 1 starts at (300, 500), clear of the button, and its 50 px move begins the drag before
  // finger 2 comes down. Sliding to y 1500 takes finger 2 above the button's top edge at 1720, so
  // it does not click. The third finger also presses inside the button, yet the count must stay at
  // 1.
  const std::vector<Case> cases = {
      {"tap with a second finger mid-drag",
       {{P::Down, {300, 500}, 1},
        {P::Move, {350, 500}, 1},
        {P::Down, {100, 1800}, 2},
        {P::Move, {380, 500}, 1},
        {P::Up, {100, 1800}, 2},
        {P::Move, {420, 500}, 1},
        {P::Up, {420, 500}, 1}},
       1},
      {"second finger slides off the button",
       {{P::Down, {300, 500}, 1},
        {P::Move, {350, 500}, 1},
        {P::Down, {100, 1800}, 2},
        {P::Move, {100, 1500}, 2},
        {P::Up, {100, 1500}, 2},
        {P::Up, {350, 500}, 1}},
       0},
      {"a third finger is ignored",
       {{P::Down, {300, 500}, 1},
        {P::Move, {350, 500}, 1},
        {P::Down, {100, 1800}, 2},
        {P::Down, {150, 1850}, 3},
        {P::Up, {150, 1850}, 3},
        {P::Up, {100, 1800}, 2},
        {P::Up, {350, 500}, 1}},
       1},
      {"the holding finger lifts first",
       {{P::Down, {300, 500}, 1},
        {P::Move, {350, 500}, 1},
        {P::Down, {100, 1800}, 2},
        {P::Up, {350, 500}, 1},
        {P::Up, {100, 1800}, 2}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The subscription lives across all cases and counts into this one variable, so it starts
    // again from zero each time.
    clicks = 0;
    rec->log.clear();
    rec->dragSum = {};
    for (const auto& st : c.steps) PointerInput::Inject(st.phase, st.pos, st.id);
    PointerInput::ProcessEvents();
    EXPECT_EQ(clicks, c.clicks);
    // The first finger's gesture is exactly what it would be alone.
    Vec2 start{}, last{};
    // Picks out finger 1 alone: its press gives the start, and each of its steps moves the last
    // position on, up to the release.
    for (const auto& st : c.steps)
      if (st.id == 1) {
        if (st.phase == P::Down) start = st.pos;
        last = st.pos;
      }
    // The first ten characters are exactly "down begin". The number of drags after them differs
    // from case to case, so only the start and the end of the log are compared.
    EXPECT_EQ(Join(rec->log).substr(0, 10), "down begin");
    EXPECT_EQ(rec->log.back(), "end");
    // In the first case 420 - 300 = 120, in the others 350 - 300 = 50; any movement of finger 2
    // leaking in would change the sum. Finger 1 stays at y 500, so x is enough.
    EXPECT_FLOAT_EQ(rec->dragSum.x, last.x - start.x);
    EXPECT_FALSE(PointerInput::IsPointerDown());
  }
}

} // namespace
