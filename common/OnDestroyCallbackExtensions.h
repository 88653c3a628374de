#pragma once
// Helpers that tie handlers and handles to the destruction of a scene object.

#include <memory>

#include "common/Handler.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Disposable.h"

namespace Zavik::Common::OnDestroyCallbackExtensions {

/// Calls `handler` with the object when it is destroyed. For a missing object (null or
/// destroyed) the handler is never called and the empty handle is returned.
engine::DisposablePtr SubscribeOnDestroy(engine::GameObject* object,
                                         Handler<engine::GameObject> handler);

/// Disposes `d` when the object is destroyed (at once for a missing object).
void AddDisposeOnDestroy(const engine::DisposablePtr& d, engine::GameObject* object);

/// Disposes `d` when the object is destroyed (at once for a missing object); returns `d`.
template <class T>
std::shared_ptr<T> DisposeOnDestroy(std::shared_ptr<T> d, engine::GameObject* object) {
  AddDisposeOnDestroy(d, object);
  return d;
}

} // namespace Zavik::Common::OnDestroyCallbackExtensions
