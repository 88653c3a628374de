/*
 * Answers whether no-ads is bought by asking the shared repository.
 */
#pragma once

#include <memory>

#include "data/IPurchaseRepository.h"
#include "data/IUseCase.h"

namespace Zavik {

/// DidBuyNoAds on the player data.
class IDidBuyNoAdsUseCase : public IUseCase<Unit, bool> {};

/// Forwards to IPurchaseRepository::DidBuyNoAds.
class DidBuyNoAdsUseCase final : public IDidBuyNoAdsUseCase {
public:
  explicit DidBuyNoAdsUseCase(std::shared_ptr<IPurchaseRepository> repository)
      : _purchaseRepository(std::move(repository)) {}
  // Nothing is cached here, so each call reflects what the repository reports at that moment,
  // including after a revert.
  bool Execute(Unit /*input*/) override { return _purchaseRepository->DidBuyNoAds(); }

private:
  std::shared_ptr<IPurchaseRepository> _purchaseRepository;
};

} // namespace Zavik
