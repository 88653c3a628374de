#pragma once

#include "engine/reactive/ReactiveProperty.h"

namespace Zavik {

/// Reads and changes the shared coin balance.
class ICoinRepository {
public:
  virtual ~ICoinRepository() = default;
  /// Sets the balance to the stored one (0 when absent).
  virtual void LoadCoin() = 0;
  /// The shared balance itself.
  virtual const engine::IReadOnlyReactiveProperty<int>& GetCoin() = 0;
  /// Raises the balance, then stores it.
  virtual void AddCoin(int coin) = 0;
  /// Sets the balance, then stores it.
  virtual void SetCoin(int coin) = 0;
  /// Lowers the balance, not below 0, then stores it.
  virtual void ConsumeCoin(int coin) = 0;
};

} // namespace Zavik
