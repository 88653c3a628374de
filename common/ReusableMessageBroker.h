#pragma once
// ReusableMessageBroker: the broker behind the global broker and the pooled
// per-object brokers.
//
// Handler lists are immutable: every subscribe or removal builds a new list
// and swaps it into the table, so a publication walks the list it read at its
// start with no copy and no lock, and handlers may subscribe, dispose (their
// own handle included) and publish again while it runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/IMessageBroker.h"

namespace Zavik::Common {

class ReusableMessageBroker final : public IMessageBroker, public engine::IDisposable {
  using HandlerList = std::vector<ErasedHandler>;

  /// The handler lists by type, shared by the broker and its subscription handles. The
  /// generation rises whenever the table is cleared, so handles made before a clear (for a
  /// pooled broker: by an earlier owner) can no longer remove anything.
  struct NotifierTable {
    std::unordered_map<TypeKey, std::shared_ptr<const HandlerList>> lists;
    uint64_t generation = 0;
  };

public:
  /// The handle returned by Subscribe; disposing it removes its handler once.
  class Subscription final : public engine::IDisposable {
  public:
    Subscription(std::shared_ptr<NotifierTable> parent, TypeKey type, ErasedHandler handler,
                 uint64_t generation)
        : parent(std::move(parent)), type(type), unsubscribeTarget(std::move(handler)),
          generation(generation) {}
    /// Removes the last handler equal to this handle's from its list; idempotent.
    void Dispose() override;

  private:
    std::shared_ptr<NotifierTable> parent;
    TypeKey type;
    std::optional<ErasedHandler> unsubscribeTarget;
    uint64_t generation;
  };

  ReusableMessageBroker();
  ~ReusableMessageBroker() override = default;

  /// Ends the broker for good: it drops every handler and ignores publications from now on.
  void Dispose() override;
  /// Removes every handler of every type; throws ObjectDisposedError once disposed.
  void ClearNotifiers();
  /// True after Dispose.
  bool IsDisposed() const { return isDisposed; }

protected:
  void PublishErased(TypeKey type, void* message) override;
  engine::DisposablePtr SubscribeErased(TypeKey type, ErasedHandler handler) override;

private:
  bool isDisposed = false;
  std::shared_ptr<NotifierTable> notifiers;
};

} // namespace Zavik::Common
