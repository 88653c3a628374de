#pragma once
// CoinRepository: every instance works on the one process-wide balance.

#include "data/ICoinRepository.h"

namespace Zavik {

class CoinRepository final : public ICoinRepository {
public:
  CoinRepository() = default;
  void LoadCoin() override;
  const engine::IReadOnlyReactiveProperty<int>& GetCoin() override { return Coin(); }
  void AddCoin(int coin) override;
  void SetCoin(int coin) override;
  void ConsumeCoin(int coin) override;

private:
  /// The shared balance, 0 until LoadCoin.
  static engine::ReactiveProperty<int>& _coin();
  static const engine::IReadOnlyReactiveProperty<int>& Coin() { return _coin(); }
  /// Notifies the balance's subscribers, then stores it.
  static void Store(int64_t balance);
};

} // namespace Zavik
