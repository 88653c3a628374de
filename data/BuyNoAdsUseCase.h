/*
 * Records the no-ads purchase through one Execute call that goes straight to the shared
 * repository.
 */
#pragma once

#include <memory>

#include "data/IPurchaseRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// BuyNoAds on the player data.
class IBuyNoAdsUseCase : public IUseCase<Unit, Unit> {};

/// Forwards to IPurchaseRepository::BuyNoAds.
class BuyNoAdsUseCase final : public IBuyNoAdsUseCase {
public:
  explicit BuyNoAdsUseCase(std::shared_ptr<IPurchaseRepository> repository)
      : _purchaseRepository(std::move(repository)) {}
  // The Unit argument carries no data; it only fills the input slot of IUseCase.
  Unit Execute(Unit /*input*/) override {
    _purchaseRepository->BuyNoAds();
    return {};
  }

private:
  std::shared_ptr<IPurchaseRepository> _purchaseRepository;
};

} // namespace Zavik
