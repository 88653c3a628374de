/*
 * Moves a view between hidden and shown along one progress value, amount_. Show and Hide choose
 * the starting progress, Update advances the elapsed time and eases it, Apply turns the result
 * into alpha, offset and scale, and Finish settles the state, deactivates the object after a hide
 * and notifies. Construction and destruction maintain a shared registry, which ViewManager
 * searches by name.
 */
#include "engine/ui/View.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Every view alive; it follows their lifetimes, so it needs no reset step.
std::vector<View*>& Registry() {
  static std::vector<View*> all;
  return all;
}

float OutCubic(float t) {
  return 1 - std::pow(1 - t, 3.0f);
}
float InCubic(float t) {
  return t * t * t;
}
// Overshoots before settling: t = 0.5 gives about 1.09, so amounts above 1 do reach Apply.
float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

} // namespace

View::View(std::string name) : name_(std::move(name)) {
  Registry().push_back(this);
}

View::~View() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

CanvasGroup& View::canvasGroup() const {
  if (auto* g = GetComponent<CanvasGroup>()) return *g;
  return *gameObject().AddComponent<CanvasGroup>();
}

void View::Awake() {
  canvasGroup();
  GetRectTransform(gameObject());
}

// Marks the state as known, so Hide on a view started Hidden returns at once; alpha and the
// object's active flag stay untouched.
void View::SetInitialState(ViewState s) {
  state_ = s;
  stateKnown_ = true;
  amount_ = s == ViewState::Shown ? 1.0f : 0.0f;
}

void View::SetShownObjectActive(bool active) {
  gameObject().SetActive(active);
}

void View::OnTransitionEnd(ViewState) {}

void View::Show() {
  // A view never shown through here counts as hidden, so its first Show animates; one that
  // someone deactivated directly is shown again.
  if (stateKnown_ && IsVisible() && gameObject().activeSelf()) return;
  float from = stateKnown_ && state_ == ViewState::Hiding ? amount_ : 0.0f;
  stateKnown_ = true;
  state_ = ViewState::Showing;
  SetShownObjectActive(true);
  // A non-positive duration must end here, as Update divides by it.
  if (showTransition == ViewTransition::None || showDuration <= 0) {
    Apply(showTransition, 1);
    Finish();
    return;
  }
  elapsed_ = from * showDuration;
  Apply(showTransition, from);
}

void View::Hide() {
  if (stateKnown_ && (state_ == ViewState::Hidden || state_ == ViewState::Hiding)) return;
  // A view never driven through here is taken as fully on screen and animates out from 1, but
  // hideStarted_ is not notified for it.
  float from = stateKnown_ ? amount_ : 1.0f;
  const bool wasVisible = stateKnown_ && IsVisible();
  stateKnown_ = true;
  // Set before notifying: a listener that calls Show then finds Hiding and can reverse it, which
  // the check after the notification detects.
  state_ = ViewState::Hiding;
  if (wasVisible) hideStarted_.OnNext(Unit{});
  if (state_ != ViewState::Hiding) return; // a listener showed it again
  // An inactive view never gets the frames to animate: it is hidden already.
  if (hideTransition == ViewTransition::None || hideDuration <= 0 ||
      !gameObject().activeInHierarchy()) {
    Apply(hideTransition, 0);
    Finish();
    return;
  }
  // Interrupted at amount 0.6 with a 0.2 s hide, the view starts 0.08 s in and has 0.12 s left.
  elapsed_ = (1 - from) * hideDuration;
  Apply(hideTransition, from);
}

void View::ShowImmediately() {
  stateKnown_ = true;
  state_ = ViewState::Showing;
  SetShownObjectActive(true);
  Apply(showTransition, 1);
  Finish();
}

void View::HideImmediately() {
  if (stateKnown_ && state_ == ViewState::Hidden) return;
  // False during a running hide, which is then cut short without a second hideStarted_
  // notification.
  const bool wasVisible = stateKnown_ && IsVisible();
  stateKnown_ = true;
  state_ = ViewState::Hiding;
  if (wasVisible) hideStarted_.OnNext(Unit{});
  if (state_ != ViewState::Hiding) return; // a listener showed it again
  Apply(hideTransition, 0);
  Finish();
}

void View::Update() {
  if (state_ != ViewState::Showing && state_ != ViewState::Hiding) return;
  elapsed_ += Time::deltaTime();
  if (state_ == ViewState::Showing) {
    float t = Clamp01(elapsed_ / showDuration);
    Apply(showTransition, showTransition == ViewTransition::Scale ? OutBack(t) : OutCubic(t));
    if (t >= 1) Finish();
  } else {
    float t = Clamp01(elapsed_ / hideDuration);
    Apply(hideTransition, 1 - InCubic(t));
    if (t >= 1) Finish();
  }
}

void View::Finish() {
  if (state_ == ViewState::Showing) {
    state_ = ViewState::Shown;
    Apply(showTransition, 1);
    OnTransitionEnd(ViewState::Shown);
    shown_.OnNext(Unit{});
  } else if (state_ == ViewState::Hiding) {
    state_ = ViewState::Hidden;
    // Deactivated before the callbacks, so a hidden_ listener can show the view again without it
    // being switched off afterwards.
    SetShownObjectActive(false);
    OnTransitionEnd(ViewState::Hidden);
    hidden_.OnNext(Unit{});
  }
}

void View::Apply(ViewTransition t, float amount) {
  amount_ = amount;
  offset_ = {};
  scale_ = 1;
  float alpha = 1;
  Vec2 travel{};
  if (Canvas* c = GetRectTransform(gameObject()).canvas())
    travel = c->size();
  else
    travel = Canvas::ScreenSize();
  float rest = 1 - amount;
  // The slide test after this switch relies on the four slide values being adjacent in
  // ViewTransition.
  switch (t) {
  case ViewTransition::None:
    alpha = amount > 0 ? 1.0f : 0.0f;
    break;
  case ViewTransition::Fade:
    alpha = amount;
    break;
  case ViewTransition::SlideUp:
    // On a canvas 1000 units high, amount 0.5 draws the view 300 units below its place.
    offset_ = {0, -travel.y * 0.6f * rest};
    break;
  case ViewTransition::SlideDown:
    offset_ = {0, travel.y * 0.6f * rest};
    break;
  case ViewTransition::SlideLeft:
    offset_ = {travel.x * rest, 0};
    break;
  case ViewTransition::SlideRight:
    offset_ = {-travel.x * rest, 0};
    break;
  case ViewTransition::Scale:
    // Grows from 0.8 to 1, slightly past it during OutBack's overshoot; alpha is already full at
    // amount 0.625.
    scale_ = 0.8f + 0.2f * amount;
    alpha = Clamp01(amount * 1.6f);
    break;
  }
  // Slides fade over their first part too, so nothing pops at the screen edge.
  if (t >= ViewTransition::SlideUp && t <= ViewTransition::SlideRight)
    alpha = Clamp01(amount * 2.5f);
  canvasGroup().SetAlpha(shownAlpha * Clamp01(alpha));
  OnProgress(Clamp01(amount));
}

// Among live views sharing a name, the one registered first wins.
View* ViewManager::Find(std::string_view name) {
  for (View* v : Registry())
    if (v->viewName() == name && !v->IsMarkedForDestroy()) return v;
  return nullptr;
}

bool ViewManager::Show(std::string_view name) {
  View* v = Find(name);
  if (v) v->Show();
  return v != nullptr;
}

bool ViewManager::Hide(std::string_view name) {
  View* v = Find(name);
  if (v) v->Hide();
  return v != nullptr;
}

bool ViewManager::IsVisible(std::string_view name) {
  View* v = Find(name);
  return v && v->IsVisible();
}

// Returns a copy, so views made or destroyed during a caller's loop don't invalidate its
// iterators; views marked for destroy are included.
std::vector<View*> ViewManager::All() {
  return Registry();
}

} // namespace engine
