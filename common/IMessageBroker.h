#pragma once
// IMessageBroker: publish/subscribe keyed by the message's type.

#include "common/Handler.h"
#include "common/TypeKey.h"
#include "engine/reactive/Disposable.h"

namespace Zavik::Common {

/// A broker that delivers each published message to the handlers of exactly its type.
class IMessageBroker {
public:
  virtual ~IMessageBroker() = default;

  /// Delivers `message` to every handler subscribed for T, in subscription order, before
  /// returning. Handlers for other types are never called, whatever their relation to T.
  template <class T> void Publish(T& message) { PublishErased(KeyOf<T>(), &message); }
  /// Adds `handler` for T; disposing the returned handle removes it again.
  template <class T> engine::DisposablePtr Subscribe(Handler<T> handler) {
    return SubscribeErased(KeyOf<T>(), std::move(handler));
  }

protected:
  virtual void PublishErased(TypeKey type, void* message) = 0;
  virtual engine::DisposablePtr SubscribeErased(TypeKey type, ErasedHandler handler) = 0;
};

} // namespace Zavik::Common
