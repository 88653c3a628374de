#include "engine/input/PointerInput.h"

#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

struct Queued {
  PointerPhase phase;
  Vec2 position;
  int pointerId;
  Vec2 notches; // Scroll
};

// The one gesture in progress. Targets are handles: a handler may destroy the
// object it sits on in the middle of a gesture.
struct Gesture {
  bool down = false;
  int pointerId = 0;
  Vec2 pressPosition, lastPosition;
  Ref<GameObject> pressTarget; // receives Up (the down handler, else the click handler)
  Ref<GameObject> clickTarget;
  Ref<GameObject> dragTarget;
  bool dragging = false;
  bool eligibleForClick = false;
};

struct State {
  std::vector<Queued> queue;
  std::vector<Queued> processing; // the frame's events while they are handled
  PointerInput::Picker ui, world;
  PointerInput::OverlayCapture overlayCapture;
  float thresholdPoints = 10;
  float dpiOverride = 0;
  Gesture g;
  // A second finger while the first is down: only a tap on a UI element (a button), which
  // leaves the first finger's gesture alone: one finger holds the piece, the other turns it.
  Gesture tap;
};

State& S() {
  static State s;
  return s;
}
const bool kRegistered =
    ProcessState::Register("input.PointerInput", [] { PointerInput::Reset(); });

/// The object itself or its nearest ancestor with a live component implementing H.
template <class H> GameObject* FindHandler(GameObject* go) {
  for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    for (auto& c : go->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
  return nullptr;
}

/// Calls `f` on every live H of `go` (collected first: a handler may add components).
template <class H, class F> void Execute(GameObject* go, F f) {
  if (!IsAlive(go)) return;
  // The handlers are taken first (a handler may add or remove components), on the stack: an
  // object has few, and every drag movement comes through here. More than fit go to a list.
  constexpr size_t kOnStack = 8;
  Ref<Component> near[kOnStack];
  std::vector<Ref<Component>> more;
  size_t n = 0;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) {
      if (n < kOnStack)
        near[n++] = Ref<Component>(c.get());
      else
        more.emplace_back(c.get());
    }
  auto run = [&](const Ref<Component>& r) {
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
  };
  for (size_t i = 0; i < n; ++i) run(near[i]);
  for (auto& r : more) run(r);
}

GameObject* Pick(Vec2 p) {
  auto& s = S();
  // A UI hit ends the search even without handlers: panels shield the world.
  if (s.ui)
    if (GameObject* hit = s.ui(p)) return hit;
  return s.world ? s.world(p) : nullptr;
}

PointerEventData EventData(const Gesture& g, Vec2 pos, Vec2 delta) {
  PointerEventData e;
  e.position = pos;
  e.pressPosition = g.pressPosition;
  e.delta = delta;
  e.pointerId = g.pointerId;
  e.dragging = g.dragging;
  e.pointerPress = g.pressTarget.get();
  return e;
}

PointerEventData EventData(Vec2 pos, Vec2 delta) {
  return EventData(S().g, pos, delta);
}

// A second finger goes only to the UI, and only as a tap: it presses and clicks the element
// under it; a third finger, and a second one on the world, are ignored.
void HandleSecondDown(Vec2 pos, int id) {
  auto& s = S();
  if (s.tap.down || !s.ui) return;
  GameObject* hit = s.ui(pos);
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
  if (!downTarget && !clickTarget) return;
  Gesture& t = s.tap;
  t = Gesture{};
  t.down = true;
  t.pointerId = id;
  t.pressPosition = t.lastPosition = pos;
  t.eligibleForClick = true;
  t.clickTarget = clickTarget;
  t.pressTarget = downTarget ? downTarget : clickTarget;
  auto e = EventData(t, pos, {});
  Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void HandleSecondMove(Vec2 pos) {
  Gesture& t = S().tap;
  t.lastPosition = pos;
  // A finger that slides off is no tap.
  if ((pos - t.pressPosition).Length() >= PointerInput::DragThresholdPixels())
    t.eligibleForClick = false;
}

void HandleSecondUp(Vec2 pos) {
  auto& s = S();
  HandleSecondMove(pos);
  Gesture t = std::exchange(s.tap, Gesture{});
  auto e = EventData(t, pos, {});
  Execute<IPointerUpHandler>(t.pressTarget.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (t.eligibleForClick && t.clickTarget && s.ui &&
      FindHandler<IPointerClickHandler>(s.ui(pos)) == t.clickTarget.get())
    Execute<IPointerClickHandler>(t.clickTarget.get(),
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

void HandleDown(Vec2 pos, int id) {
  auto& g = S().g;
  if (g.down) {
    if (id != g.pointerId) HandleSecondDown(pos, id);
    return;
  }
  g = Gesture{};
  g.down = true;
  g.pointerId = id;
  g.pressPosition = g.lastPosition = pos;
  g.eligibleForClick = true;
  GameObject* hit = Pick(pos);
  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  g.clickTarget = FindHandler<IPointerClickHandler>(hit);
  g.pressTarget = downTarget ? downTarget : g.clickTarget.get();
  g.dragTarget = FindHandler<IDragHandler>(hit);
  auto e = EventData(pos, {});
  Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void BeginDrag(Vec2 pos, Vec2 delta) {
  auto& g = S().g;
  g.dragging = true;
  g.eligibleForClick = false;
  // The drag takes the pointer over: a button pressed inside a scrolled list lets go.
  if (g.pressTarget && g.pressTarget != g.dragTarget) {
    auto e = EventData(pos, delta);
    Execute<IPointerUpHandler>(g.pressTarget.get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    g.pressTarget.reset();
  }
  auto e = EventData(pos, delta);
  Execute<IBeginDragHandler>(g.dragTarget.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
}

void HandleMove(Vec2 pos, int id) {
  auto& g = S().g;
  if (S().tap.down && id == S().tap.pointerId) return HandleSecondMove(pos);
  if (!g.down) {
    if (id == g.pointerId || id == 0) g.lastPosition = pos; // hover
    return;
  }
  if (id != g.pointerId) return;
  Vec2 delta = pos - g.lastPosition;
  g.lastPosition = pos;
  if (!g.dragging && g.dragTarget &&
      (pos - g.pressPosition).Length() >= PointerInput::DragThresholdPixels())
    BeginDrag(pos, delta);
  if (g.dragging) {
    auto e = EventData(pos, delta);
    Execute<IDragHandler>(g.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(e); });
  }
}

void HandleUp(Vec2 pos, int id) {
  auto& g = S().g;
  if (S().tap.down && id == S().tap.pointerId) return HandleSecondUp(pos);
  if (!g.down || id != g.pointerId) return;
  if (pos != g.lastPosition) HandleMove(pos, id);
  auto e = EventData(pos, pos - g.lastPosition);
  g.lastPosition = pos;
  Execute<IPointerUpHandler>(g.pressTarget.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (g.eligibleForClick && g.clickTarget &&
      FindHandler<IPointerClickHandler>(Pick(pos)) == g.clickTarget.get())
    Execute<IPointerClickHandler>(g.clickTarget.get(),
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (g.dragging)
    Execute<IEndDragHandler>(g.dragTarget.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  Vec2 last = g.lastPosition;
  int pid = g.pointerId;
  g = Gesture{};
  g.lastPosition = last;
  g.pointerId = pid;
}

// A wheel turn goes to the scroll handler under the pointer, whatever gesture is in progress.
void HandleScroll(Vec2 pos, Vec2 notches) {
  GameObject* target = FindHandler<IScrollHandler>(Pick(pos));
  PointerEventData e;
  e.position = e.pressPosition = pos;
  e.scrollDelta = notches;
  Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
}

} // namespace

void PointerInput::Inject(PointerPhase phase, Vec2 screenPx, int pointerId) {
  S().queue.push_back({phase, screenPx, pointerId, {}});
}

void PointerInput::InjectScroll(Vec2 screenPx, Vec2 notches) {
  S().queue.push_back({PointerPhase::Scroll, screenPx, 0, notches});
}

bool PointerInput::Feed(const PlatformEvent& e) {
  PointerPhase phase;
  switch (e.type) {
  case PlatformEventType::PointerDown:
    phase = PointerPhase::Down;
    break;
  case PlatformEventType::PointerUp:
    phase = PointerPhase::Up;
    break;
  case PlatformEventType::PointerMove:
    phase = PointerPhase::Move;
    break;
  case PlatformEventType::Wheel:
    if (!(S().overlayCapture && S().overlayCapture(e.position, e.source == PointerSource::Mouse)))
      InjectScroll(e.position, e.wheel);
    return true;
  default:
    return false;
  }
  if (e.source == PointerSource::Mouse && e.button != 0) return true;
  // Over a debug window the pointer belongs to it, a finger as much as the mouse; gestures
  // already begun still end here.
  if (phase == PointerPhase::Down && S().overlayCapture &&
      S().overlayCapture(e.position, e.source == PointerSource::Mouse))
    return true;
  // Mouse is pointer 0; fingers follow from 1 so the two never share an id.
  int id = e.source == PointerSource::Mouse ? 0 : 1 + static_cast<int>(e.pointerId & 0x3fffffff);
  Inject(phase, e.position, id);
  return true;
}

void PointerInput::ProcessEvents() {
  auto& s = S();
  // Handlers may inject (a bot reacting to a click): those wait for the next frame. The two
  // lists trade places and keep their room, so a frame's events allocate nothing.
  std::vector<Queued>& queue = s.processing;
  queue.clear();
  queue.swap(s.queue);
  for (const Queued& q : queue) {
    switch (q.phase) {
    case PointerPhase::Down:
      HandleDown(q.position, q.pointerId);
      break;
    case PointerPhase::Move:
      HandleMove(q.position, q.pointerId);
      break;
    case PointerPhase::Up:
      HandleUp(q.position, q.pointerId);
      break;
    case PointerPhase::Scroll:
      HandleScroll(q.position, q.notches);
      break;
    }
  }
  queue.clear();
}

int PointerInput::Install(FrameLoop& loop) {
  return loop.AddHook(FramePhase::Gestures, [] { ProcessEvents(); });
}

void PointerInput::SetUiPicker(Picker picker) {
  S().ui = std::move(picker);
}
void PointerInput::SetWorldPicker(Picker picker) {
  S().world = std::move(picker);
}
void PointerInput::SetOverlayCapture(OverlayCapture captures) {
  S().overlayCapture = std::move(captures);
}
void PointerInput::SetDragThreshold(float points) {
  S().thresholdPoints = points;
}
void PointerInput::SetDpiScale(float pixelsPerPoint) {
  S().dpiOverride = pixelsPerPoint;
}

float PointerInput::DragThresholdPixels() {
  auto& s = S();
  float dpi = s.dpiOverride > 0 ? s.dpiOverride : Screen::dpiScale();
  return s.thresholdPoints * dpi;
}

bool PointerInput::IsPointerDown() {
  return S().g.down;
}
Vec2 PointerInput::PointerPosition() {
  return S().g.lastPosition;
}

void PointerInput::Reset() {
  S() = State{};
}

} // namespace engine
