/*
 * Hands out the observable coin balance held behind the shared repository.
 */
#pragma once

#include <memory>

#include "data/ICoinRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// GetCoin on the player data.
class IGetCoinUseCase : public IUseCase<Unit, const engine::IReadOnlyReactiveProperty<int>&> {};

/// Forwards to ICoinRepository::GetCoin.
class GetCoinUseCase final : public IGetCoinUseCase {
public:
  explicit GetCoinUseCase(std::shared_ptr<ICoinRepository> repository)
      : coinRepository(std::move(repository)) {}
  // The result is a reference to the live property, not a snapshot, so a holder sees later balance
  // changes.
  const engine::IReadOnlyReactiveProperty<int>& Execute(Unit /*input*/) override {
    return coinRepository->GetCoin();
  }

private:
  std::shared_ptr<ICoinRepository> coinRepository;
};

} // namespace Zavik
