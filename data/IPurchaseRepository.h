#pragma once

namespace Zavik {

/// Reads and changes the no-ads flag.
class IPurchaseRepository {
public:
  virtual ~IPurchaseRepository() = default;
  /// Stores the flag as bought and announces the purchase.
  virtual void BuyNoAds() = 0;
  /// Stores the flag as not bought.
  virtual void RevertBuyNoAds() = 0;
  /// Whether the stored flag is above 0.
  virtual bool DidBuyNoAds() = 0;
};

} // namespace Zavik
