/*
 * Clears the no-ads purchase through the shared repository.
 */
#pragma once

#include <memory>

#include "data/IPurchaseRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// RevertBuyNoAds on the player data.
class IRevertBuyNoAdsUseCase : public IUseCase<Unit, Unit> {};

/// Forwards to IPurchaseRepository::RevertBuyNoAds.
class RevertBuyNoAdsUseCase final : public IRevertBuyNoAdsUseCase {
public:
  explicit RevertBuyNoAdsUseCase(std::shared_ptr<IPurchaseRepository> repository)
      : _purchaseRepository(std::move(repository)) {}
  // PurchaseRepsitory publishes no message for a revert, so code that reacted to the purchase has
  // to ask DidBuyNoAds again.
  Unit Execute(Unit /*input*/) override {
    _purchaseRepository->RevertBuyNoAds();
    return {};
  }

private:
  std::shared_ptr<IPurchaseRepository> _purchaseRepository;
};

} // namespace Zavik
