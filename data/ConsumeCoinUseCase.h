/*
 * Spends coins by passing the cost to a shared repository.
 */
#pragma once

#include <memory>

#include "data/ICoinRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// ConsumeCoin on the player data.
class IConsumeCoinUseCase : public IUseCase<int, Unit> {};

/// Forwards to ICoinRepository::ConsumeCoin.
class ConsumeCoinUseCase final : public IConsumeCoinUseCase {
public:
  explicit ConsumeCoinUseCase(std::shared_ptr<ICoinRepository> repository)
      : coinRepository(std::move(repository)) {}
  // The caller is not told of a shortfall: a cost of 5 against 3 coins just leaves 0.
  Unit Execute(int coin) override {
    coinRepository->ConsumeCoin(coin);
    return {};
  }

private:
  std::shared_ptr<ICoinRepository> coinRepository;
};

} // namespace Zavik
