/*
 * Ties handlers and handles to an object's OnDestroyCallback, adding that component when there is
 * none. A missing object is settled on the spot, without a component.
 */
#include "common/OnDestroyCallbackExtensions.h"

#include "common/EmptyDisposable.h"
#include "common/OnDestroyCallback.h"

namespace Zavik::Common::OnDestroyCallbackExtensions {

engine::DisposablePtr SubscribeOnDestroy(engine::GameObject* object,
                                         Handler<engine::GameObject> handler) {
  if (!engine::IsAlive(object)) return EmptyDisposable::Singleton();
  return OnDestroyCallback::GetOrAddOnDestroyCallback(*object)->Register(std::move(handler));
}

void AddDisposeOnDestroy(const engine::DisposablePtr& d, engine::GameObject* object) {
  // Checked before the object, so a null handle neither adds a component nor reaches the Dispose
  // call below.
  if (!d) return;
  if (!engine::IsAlive(object)) {
    d->Dispose();
    return;
  }
  // Added this way the component stays visible, unlike the one the brokers add.
  auto* callback = object->GetComponent<OnDestroyCallback>();
  if (!callback) callback = object->AddComponent<OnDestroyCallback>();
  callback->AddDisposableOnDestroy(d);
}

} // namespace Zavik::Common::OnDestroyCallbackExtensions
