/*
 * Keeps the no-ads flag as a stored integer, with no copy in memory.
 */
#include "data/PurchaseRepsitory.h"

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"

namespace Zavik {

void PurchaseRepsitory::BuyNoAds() {
  SaveDataExtension::SaveInt(SaveDataKeys::KEY_PURCHASE_NO_ADS, 1);
  // Published after the save, so a subscriber calling DidBuyNoAds reads the new flag.
  OnPurchaseCompleteMessage::Instance().PublishGlobal();
}

void PurchaseRepsitory::RevertBuyNoAds() {
  SaveDataExtension::SaveInt(SaveDataKeys::KEY_PURCHASE_NO_ADS, 0);
}

bool PurchaseRepsitory::DidBuyNoAds() {
  return SaveDataExtension::LoadInt(SaveDataKeys::KEY_PURCHASE_NO_ADS, 0) > 0;
}

} // namespace Zavik
