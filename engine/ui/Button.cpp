/*
 * Turns pointer events into clicks and a press animation. Pointer and code clicks both pass
 * through Click and its interactable check, while Update eases pressAmount_ towards the pressed_
 * flag.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  clicks_.OnNext(Unit{});
  return true;
}

void Button::OnPointerDown(const PointerEventData&) {
  // A button that is not interactable never starts the pressed look.
  pressed_ = IsInteractable();
}
void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
}
void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

void Button::Update() {
  // Quick to press in, a little slower to spring back: the press reads as a squeeze.
  float target = pressed_ ? 1.0f : 0.0f;
  // Full travel takes 0.06 s in and 0.12 s out; a 0.03 s frame adds 0.5 while pressing.
  float speed = pressed_ ? 1 / 0.06f : 1 / 0.12f;
  float step = speed * Time::deltaTime();
  pressAmount_ = pressAmount_ < target ? std::min(target, pressAmount_ + step)
                                       : std::max(target, pressAmount_ - step);
}

// Resets at once, so the button comes back released.
void Button::OnDisable() {
  pressed_ = false;
  pressAmount_ = 0;
}

} // namespace engine
