#pragma once
// PurchaseRepsitory: the no-ads flag, kept in the store only.

#include "common/BrokerMessage.h"
#include "data/IPurchaseRepository.h"

namespace Zavik {

class PurchaseRepsitory final : public IPurchaseRepository {
public:
  /// Published on the global broker by BuyNoAds.
  class OnPurchaseCompleteMessage : public Common::BrokerMessage<OnPurchaseCompleteMessage> {};

  PurchaseRepsitory() = default;
  void BuyNoAds() override;
  void RevertBuyNoAds() override;
  bool DidBuyNoAds() override;
};

} // namespace Zavik
