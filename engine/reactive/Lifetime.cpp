#include "engine/reactive/Lifetime.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Hidden component that owns the handles bound to its object's life. It
// disposes in its destructor too, so objects that never woke still release.
class LifetimeBinding final : public Component {
public:
  LifetimeBinding() { hideFlags = HideFlags::HideAndDontSave; }
  ~LifetimeBinding() override { handles.Dispose(); }
  void OnDestroy() override { handles.Dispose(); }
  CompositeDisposable handles;
};
} // namespace

DisposablePtr AddTo(DisposablePtr d, GameObject& owner) {
  if (!d) return d;
  if (!IsAlive(&owner) || owner.IsMarkedForDestroy()) {
    // Marked objects still run their destruction step this frame; bind anyway.
    if (!IsAlive(&owner)) {
      d->Dispose();
      return d;
    }
  }
  auto* b = owner.GetComponent<LifetimeBinding>();
  if (!b) b = owner.AddComponent<LifetimeBinding>();
  b->handles.Add(d);
  return d;
}

DisposablePtr AddTo(DisposablePtr d, Component& owner) {
  return AddTo(std::move(d), owner.gameObject());
}

} // namespace engine
