#include "common/BrokerHolder.h"

#include "common/OnDestroyCallbackExtensions.h"
#include "engine/core/ProcessState.h"

namespace Zavik::Common {
namespace {

// Keyed by identity with generation, so an entry can never be taken for a later object that
// happens to reuse the same memory or slot.
uint64_t KeyOf(const engine::GameObject& o) {
  const engine::ObjectId id = o.objectId();
  return uint64_t(id.index) << 32 | id.generation;
}

// A fresh process has no subscriber on the global broker: one a test or an earlier runtime
// left behind would otherwise hear this run's messages. Clearing starts a new generation, so
// its handle goes inert.
[[maybe_unused]] const bool kRegistered = engine::ProcessState::Register(
    "common.GlobalBroker", [] { BrokerHolder::ResetGlobalBroker(); });

} // namespace

BrokerHolder::State& BrokerHolder::Holder() {
  static State state;
  return state;
}

IMessageBroker& BrokerHolder::GetGlobalBroker() {
  return Holder().GlobalBroker;
}

IMessageBroker* BrokerHolder::GetObjectBroker(engine::GameObject* object) {
  if (!engine::IsAlive(object)) return nullptr;
  State& s = Holder();
  auto [it, added] = s.ObjectBrokers.try_emplace(KeyOf(*object));
  if (added) {
    it->second = Rent();
    OnDestroyCallbackExtensions::SubscribeOnDestroy(object, &BrokerHolder::OnObjectDestroyed);
  }
  return it->second.get();
}

void BrokerHolder::ResetGlobalBroker() {
  Holder().GlobalBroker.ClearNotifiers();
}

size_t BrokerHolder::PooledBrokerCount() {
  return Holder().BrokerPool.size();
}

std::shared_ptr<ReusableMessageBroker> BrokerHolder::Rent() {
  State& s = Holder();
  if (s.BrokerPool.empty()) return std::make_shared<ReusableMessageBroker>();
  auto broker = std::move(s.BrokerPool.front());
  s.BrokerPool.pop_front();
  return broker;
}

void BrokerHolder::Return(std::shared_ptr<ReusableMessageBroker> broker) {
  if (!broker || broker->IsDisposed()) return;
  // Clearing starts a new generation of the table: handles of the old owner go inert.
  broker->ClearNotifiers();
  Holder().BrokerPool.push_back(std::move(broker));
}

void BrokerHolder::OnObjectDestroyed(engine::GameObject& object) {
  State& s = Holder();
  auto it = s.ObjectBrokers.find(KeyOf(object));
  if (it == s.ObjectBrokers.end()) return;
  auto broker = std::move(it->second);
  s.ObjectBrokers.erase(it);
  Return(std::move(broker));
}

} // namespace Zavik::Common
