#include "data/PurchaseRepsitory.h"

#include "data/SaveDataKeys.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Zavik {

void PurchaseRepsitory::BuyNoAds() {
  engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_PURCHASE_NO_ADS, 1);
  OnPurchaseCompleteMessage::Instance().PublishGlobal();
}

void PurchaseRepsitory::RevertBuyNoAds() {
  engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_PURCHASE_NO_ADS, 0);
}

bool PurchaseRepsitory::DidBuyNoAds() {
  return engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_PURCHASE_NO_ADS, 0) > 0;
}

} // namespace Zavik
