/*
 * Keeps destroy handlers and disposable handles on a component and settles both in OnDestroy,
 * handles first, then handlers. The calledDestroy flag makes that happen once.
 */
#include "common/OnDestroyCallback.h"

namespace Zavik::Common {

OnDestroyCallback* OnDestroyCallback::GetOrAddOnDestroyCallback(engine::GameObject& object) {
  if (auto* existing = object.GetComponent<OnDestroyCallback>()) return existing;
  auto* added = object.AddComponent<OnDestroyCallback>();
  added->hideFlags = engine::HideFlags::HideAndDontSave;
  return added;
}

engine::DisposablePtr OnDestroyCallback::Register(Handler<engine::GameObject> handler) {
  // Works on a copy, since OnDestroy may be walking the current list.
  auto next = std::make_shared<HandlerList>(*onDestroy);
  next->push_back(handler);
  onDestroy = std::move(next);
  return std::make_shared<Subscription>(this, std::move(handler));
}

void OnDestroyCallback::AddDisposableOnDestroy(engine::DisposablePtr d) {
  if (!d) return;
  if (calledDestroy) {
    d->Dispose();
    return;
  }
  if (!disposables) disposables = std::make_unique<std::vector<engine::DisposablePtr>>();
  disposables->push_back(std::move(d));
}

void OnDestroyCallback::OnDestroy() {
  if (calledDestroy) return;
  // Set before anything is disposed or called, so a nested OnDestroy returns at once.
  calledDestroy = true;
  if (disposables) {
    // Taken out first: a handle disposed here may add further handles, which then go at once.
    auto list = std::move(*disposables);
    disposables.reset();
    for (auto& d : list) d->Dispose();
  }
  // This copy of the pointer keeps the list alive while a handler disposes its subscription and
  // swaps the member.
  const std::shared_ptr<const HandlerList> handlers = onDestroy;
  for (const auto& h : *handlers) h(&gameObject());
}

void OnDestroyCallback::Subscription::Dispose() {
  OnDestroyCallback* owner = parent.get();
  if (!owner || !unsubscribeTarget) return;
  const HandlerList& old = *owner->onDestroy;
  // Searches from the end, so of two equal handlers the later one goes: [A, B, A] becomes [A, B].
  for (size_t i = old.size(); i-- > 0;) {
    if (!(old[i] == *unsubscribeTarget)) continue;
    auto next = std::make_shared<HandlerList>(old);
    next->erase(next->begin() + static_cast<ptrdiff_t>(i));
    owner->onDestroy = std::move(next);
    break;
  }
  unsubscribeTarget.reset();
  parent.reset();
}

} // namespace Zavik::Common
