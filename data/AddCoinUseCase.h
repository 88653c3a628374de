/*
 * Raises the coin balance through Execute, handing the amount unchanged to a repository whose
 * ownership is shared.
 */
#pragma once

#include <memory>

#include "data/ICoinRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// AddCoin on the player data.
class IAddCoinUseCase : public IUseCase<int, Unit> {};

/// Forwards to ICoinRepository::AddCoin.
class AddCoinUseCase final : public IAddCoinUseCase {
public:
  explicit AddCoinUseCase(std::shared_ptr<ICoinRepository> repository)
      : coinRepository(std::move(repository)) {}
  Unit Execute(int input) override {
    // With CoinRepository a negative input lowers the balance, even below 0.
    coinRepository->AddCoin(input);
    return {};
  }

private:
  std::shared_ptr<ICoinRepository> coinRepository;
};

} // namespace Zavik
