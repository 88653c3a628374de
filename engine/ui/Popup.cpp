#include "engine/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

Popup::Popup(std::string name) : View(std::move(name)) {
  showTransition = ViewTransition::Scale;
  hideTransition = ViewTransition::Scale;
  showDuration = 0.28f;
  hideDuration = 0.18f;
}

GameObject& Popup::holder() const {
  if (GameObject* h = holder_.get()) return *h;
  return gameObject();
}

void Popup::SetShownObjectActive(bool active) {
  if (GameObject* h = holder_.get()) {
    gameObject().SetActive(true);
    h->SetActive(active);
  } else {
    gameObject().SetActive(active);
  }
}

void Popup::OnProgress(float shownAmount) {
  if (state() == ViewState::Showing) {
    shownFor_ = 0;
    if (closedTcs_.IsCompleted()) closedTcs_ = TaskCompletionSource<>();
  }
  if (Image* d = dimmer_.get()) {
    Color c = dimColor;
    c.a = modal ? dimColor.a * shownAmount : 0;
    d->SetColor(c);
    // A hiding popup takes no press itself but still shields what it uncovers until it is gone:
    // a press in its last frames must not land on the screen beneath.
    d->raycastTarget = modal;
  }
}

void Popup::OnTransitionEnd(ViewState reached) {
  if (reached != ViewState::Hidden) return;
  closed_.OnNext(Unit{});
  closedTcs_.TrySetResult();
  if (destroyOnHide) Destroy(&holder());
}

void Popup::Back() {
  if (onBack) {
    // The handler may destroy the popup (and with it this function object): run a copy.
    auto handler = onBack;
    handler();
    return;
  }
  Hide();
}

Task<> Popup::WaitClosedAsync() {
  auto tcs = closedTcs_; // the coroutine must not touch the popup after it suspends
  co_await tcs;
}

void Popup::OnDestroy() {
  closedTcs_.TrySetCanceled();
}

void Popup::Update() {
  View::Update();
  if (autoHideSeconds > 0 && state() == ViewState::Shown) {
    shownFor_ += Time::deltaTime();
    if (shownFor_ >= autoHideSeconds) Hide();
  }
}

} // namespace engine
