/*
 * Keeps handler lists by type key and passes each published message pointer to the handlers of its
 * type in subscription order. A subscription handle shares ownership of the table, so it can still
 * be disposed after the broker is gone.
 */
#include "common/ReusableMessageBroker.h"

#include "common/ObjectDisposedError.h"

namespace Zavik::Common {

ReusableMessageBroker::ReusableMessageBroker() : notifiers(std::make_shared<NotifierTable>()) {}

void ReusableMessageBroker::PublishErased(TypeKey type, void* message) {
  if (isDisposed) return;
  auto it = notifiers->lists.find(type);
  if (it == notifiers->lists.end()) return;
  // Holding the list keeps it alive even if a handler replaces it in the table.
  const std::shared_ptr<const HandlerList> list = it->second;
  for (const ErasedHandler& h : *list) h(message);
}

engine::DisposablePtr ReusableMessageBroker::SubscribeErased(TypeKey type, ErasedHandler handler) {
  // A type seen for the first time gets a null slot here, which the swap below fills.
  auto& slot = notifiers->lists[type];
  auto next = std::make_shared<HandlerList>();
  if (slot) {
    next->reserve(slot->size() + 1);
    *next = *slot;
  }
  next->push_back(handler);
  slot = std::move(next);
  return std::make_shared<Subscription>(notifiers, type, std::move(handler), notifiers->generation);
}

void ReusableMessageBroker::Subscription::Dispose() {
  if (!parent) return;
  // A handle made at generation 0 finds 1 after a clear and removes nothing, even if an equal
  // handler has subscribed since.
  if (parent->generation == generation) {
    auto it = parent->lists.find(type);
    if (it != parent->lists.end()) {
      const HandlerList& old = *it->second;
      for (size_t i = old.size(); i-- > 0;) {
        if (!(old[i] == *unsubscribeTarget)) continue;
        // The last handler takes the whole entry with it, so a removal leaves no empty list
        // behind.
        if (old.size() == 1) {
          parent->lists.erase(it);
        } else {
          auto next = std::make_shared<HandlerList>();
          next->reserve(old.size() - 1);
          next->insert(next->end(), old.begin(), old.begin() + static_cast<ptrdiff_t>(i));
          next->insert(next->end(), old.begin() + static_cast<ptrdiff_t>(i) + 1, old.end());
          it->second = std::move(next);
        }
        break;
      }
    }
  }
  unsubscribeTarget.reset();
  type = nullptr;
  parent.reset();
}

void ReusableMessageBroker::Dispose() {
  if (isDisposed) return;
  isDisposed = true;
  notifiers->lists.clear();
  ++notifiers->generation;
}

// A publication already under way holds its own list and still reaches its remaining handlers.
void ReusableMessageBroker::ClearNotifiers() {
  if (isDisposed) throw ObjectDisposedError("ReusableMessageBroker");
  notifiers->lists.clear();
  ++notifiers->generation;
}

} // namespace Zavik::Common
