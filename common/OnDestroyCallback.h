#pragma once
// OnDestroyCallback: a component that runs handlers and disposes handles when
// its scene object is destroyed. The per-object brokers learn of their
// object's end through it.

#include <memory>
#include <optional>
#include <vector>

#include "common/Handler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"

namespace Zavik::Common {

class OnDestroyCallback final : public engine::Component {
public:
  /// The handle returned by Register; disposing it removes the handler once.
  class Subscription final : public engine::IDisposable {
  public:
    Subscription(OnDestroyCallback* parent, Handler<engine::GameObject> handler)
        : parent(parent), unsubscribeTarget(std::move(handler)) {}
    /// Removes the handler while its component lives; nothing after that.
    void Dispose() override;

  private:
    engine::Ref<OnDestroyCallback> parent;
    std::optional<Handler<engine::GameObject>> unsubscribeTarget;
  };

  /// The object's OnDestroyCallback, added (hidden from the hierarchy, never saved) when it has
  /// none.
  static OnDestroyCallback* GetOrAddOnDestroyCallback(engine::GameObject& object);
  /// Adds a handler that receives the destroyed object.
  engine::DisposablePtr Register(Handler<engine::GameObject> handler);
  /// Disposes `d` when the object is destroyed, or at once if that has already happened.
  void AddDisposableOnDestroy(engine::DisposablePtr d);

  void OnDestroy() override;

private:
  using HandlerList = std::vector<Handler<engine::GameObject>>;
  bool calledDestroy = false;
  std::shared_ptr<const HandlerList> onDestroy = std::make_shared<HandlerList>();
  std::unique_ptr<std::vector<engine::DisposablePtr>> disposables;
};

} // namespace Zavik::Common
