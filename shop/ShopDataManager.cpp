#include "shop/ShopDataManager.h"

#include "data/CoinRepository.h"
#include "data/UserRepository.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Zavik {

ShopDataManager::ShopDataManager()
    : _getUserCoinUseCase(std::make_shared<GetCoinUseCase>(std::make_shared<CoinRepository>())),
      _getUserUseCase(std::make_shared<GetUserUseCase>(std::make_shared<UserRepository>())),
      _consumeCoinUseCase(std::make_shared<ConsumeCoinUseCase>(std::make_shared<CoinRepository>())),
      _addItemUseCase(std::make_shared<AddItemUseCase>(std::make_shared<UserRepository>())) {}

const std::vector<ShopItemData>& ShopDataManager::ItemDataList() const {
  static const std::vector<ShopItemData> none;
  return shopDataBase ? shopDataBase->ItemDataList() : none;
}

const ShopItemData* ShopDataManager::GetItemDataByIndex(int index) const {
  const auto& list = ItemDataList();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

bool ShopDataManager::Buy(const ShopItemData& shopItemData) {
  const int balance = _getUserCoinUseCase->Execute({}).Value();
  // A negative price would pay the player; the catalogue refuses one, a caller might not.
  if (shopItemData.Price < 0 || balance < shopItemData.Price) return false;
  std::shared_ptr<User> user = _getUserUseCase->Execute({});
  // Selling an owned article again would take the price for nothing.
  if (!user || user->IsOwned(shopItemData)) return false;
  // Item first, then coins, as observers expect; the store sees both or neither.
  engine::PlayerPrefs::Transaction([&] {
    _addItemUseCase->Execute(shopItemData.Id);
    _consumeCoinUseCase->Execute(shopItemData.Price);
  });
  OnBuy::Instance(shopItemData).PublishGlobal();
  return true;
}

int ShopDataManager::CheckBuyableItemCount() const {
  const int balance = _getUserCoinUseCase->Execute({}).Value();
  std::shared_ptr<User> user = _getUserUseCase->Execute({});
  int count = 0;
  for (const ShopItemData& item : ItemDataList()) {
    if (user && user->IsOwned(item)) continue;
    if (item.Price <= balance) ++count;
  }
  return count;
}

} // namespace Zavik
