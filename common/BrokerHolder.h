#pragma once
// BrokerHolder: the one global broker of the process, and a broker per scene
// object on demand, recycled through a pool when the object is destroyed. The
// global broker's subscriptions are process state: ProcessState::ResetAll drops them.

#include <deque>
#include <memory>
#include <unordered_map>

#include "common/ReusableMessageBroker.h"
#include "engine/core/GameObject.h"

namespace Zavik::Common {

class BrokerHolder {
public:
  BrokerHolder() = delete;

  /// The process-wide broker; never disposed.
  static IMessageBroker& GetGlobalBroker();
  /// The object's own broker, created on first request; nullptr for a missing object.
  static IMessageBroker* GetObjectBroker(engine::GameObject* object);

  /// Drops every subscription of the global broker (part of the process state's reset).
  static void ResetGlobalBroker();
  /// Brokers waiting in the pool (for tests and diagnostics).
  static size_t PooledBrokerCount();

private:
  struct State {
    ReusableMessageBroker GlobalBroker;
    std::unordered_map<uint64_t, std::shared_ptr<ReusableMessageBroker>> ObjectBrokers;
    std::deque<std::shared_ptr<ReusableMessageBroker>> BrokerPool;
  };
  static State& Holder();
  static std::shared_ptr<ReusableMessageBroker> Rent();
  static void Return(std::shared_ptr<ReusableMessageBroker> broker);
  static void OnObjectDestroyed(engine::GameObject& object);
};

} // namespace Zavik::Common
