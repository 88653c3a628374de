#pragma once

#include <memory>

#include "data/ICoinRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// LoadCoin on the player data.
class ILoadCoinUseCase : public IUseCase<Unit, Unit> {};

/// Forwards to ICoinRepository::LoadCoin.
class LoadCoinUseCase final : public ILoadCoinUseCase {
public:
  explicit LoadCoinUseCase(std::shared_ptr<ICoinRepository> repository)
      : coinRepository(std::move(repository)) {}
  Unit Execute(Unit /*input*/) override {
    coinRepository->LoadCoin();
    return {};
  }

private:
  std::shared_ptr<ICoinRepository> coinRepository;
};

} // namespace Zavik
