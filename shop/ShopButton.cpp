#include "shop/ShopButton.h"

#include "data/CoinRepository.h"
#include "shop/ShopDataManager.h"
#include "shop/ShopPopup.h"

namespace Zavik {

ShopButton::ShopButton()
    : _getUserCoinUseCase(std::make_shared<GetCoinUseCase>(std::make_shared<CoinRepository>())) {}

void ShopButton::Start() {
  if (shopButton)
    subscriptions.Add(shopButton->OnClickAsObservable().Subscribe(
        [](const engine::Unit&) { ShopPopup::Open(); }));
  // A purchase adds the article before it takes the coins, so by the time the balance reports
  // its drop the count already leaves the bought article out.
  subscriptions.Add(
      _getUserCoinUseCase->Execute({}).Subscribe([this](int) { UpdateNotificationIcon(); }));
  UpdateNotificationIcon();
}

void ShopButton::OnDestroy() {
  subscriptions.Dispose();
}

void ShopButton::UpdateNotificationIcon() {
  ShopDataManager* shop = ShopDataManager::I();
  if (engine::GameObject* icon = notificationIcon.get())
    icon->SetActive(shop && shop->CheckBuyableItemCount() > 0);
}

} // namespace Zavik
