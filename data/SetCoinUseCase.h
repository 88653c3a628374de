/*
 * Wraps the setting of the coin amount as a command object that passes the value on unchanged.
 */
#pragma once

#include <memory>

#include "data/ICoinRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// SetCoin on the player data.
class ISetCoinUseCase : public IUseCase<int, Unit> {};

/// Forwards to ICoinRepository::SetCoin.
class SetCoinUseCase final : public ISetCoinUseCase {
public:
  explicit SetCoinUseCase(std::shared_ptr<ICoinRepository> repository)
      : coinRepository(std::move(repository)) {}
  Unit Execute(int coin) override {
    // The argument is the new amount handed to SetCoin, without any range check here.
    coinRepository->SetCoin(coin);
    return {};
  }

private:
  std::shared_ptr<ICoinRepository> coinRepository;
};

} // namespace Zavik
