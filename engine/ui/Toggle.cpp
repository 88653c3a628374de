/*
 * Holds one boolean, mirrors it onto the check mark and background, and publishes changes; a click
 * goes through SetIsOn, so it notifies just as a call from code does.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (*isOn_ == on) return;
  *isOn_ = on;
  Refresh();
  changes_.OnNext(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  *isOn_ = on;
  Refresh();
}

Observable<bool> Toggle::OnValueChangedAsObservable() const {
  // The weak pointer lets the stream outlive the toggle: a later subscription gets an empty
  // disposable and no value.
  std::weak_ptr<bool> value = isOn_;
  Observable<bool> changes = changes_.AsObservable();
  return Observable<bool>([value, changes](Observable<bool>::Observer o) -> DisposablePtr {
    auto v = value.lock();
    if (!v) return Disposable::Empty();
    // Subscribing comes before sending the current value, so a change the observer makes while
    // handling that value reaches it too.
    auto d = changes.Subscribe(o);
    o(*v);
    return d;
  });
}

bool Toggle::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn());
}

void Toggle::Awake() {
  Refresh();
}

void Toggle::Refresh() {
  if (GameObject* g = graphic.get()) g->SetActive(*isOn_);
  if (Image* bg = background.get()) bg->SetColor(*isOn_ ? onColor : offColor);
}

} // namespace engine
