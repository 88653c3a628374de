#pragma once
// ShopDataManager: the shop's catalogue, the purchase of an article, and how
// many articles the player could buy right now. One per scene, reached as
// ShopDataManager::I().
//
// A purchase is all or nothing: the article joins the owned items and its
// price leaves the balance in one commit of the store, so a process killed at
// any moment owns the article having paid for it, or neither. An article
// already owned is never sold again.

#include <memory>
#include <vector>

#include "common/BrokerMessage.h"
#include "common/Singleton.h"
#include "data/AddItemUseCase.h"
#include "data/ConsumeCoinUseCase.h"
#include "data/GetCoinUseCase.h"
#include "data/GetUserUseCase.h"
#include "data/ShopItemData.h"
#include "shop/ShopDataBase.h"

namespace Zavik {

class ShopDataManager : public Common::Singleton<ShopDataManager> {
public:
  /// An article was just bought (published once the purchase is stored).
  class OnBuy : public Common::BrokerMessage<OnBuy, Zavik::ShopItemData> {
  public:
    const Zavik::ShopItemData& ShopItemData() const { return param1; }
  };

  /// Creates its four use cases, each over a new repository.
  ShopDataManager();

  /// The catalogue (set in the scene); an absent one reads as empty.
  std::shared_ptr<const ShopDataBase> shopDataBase;

  /// The catalogue in display order.
  const std::vector<ShopItemData>& ItemDataList() const;
  /// The article at `index`, or nullptr outside the catalogue.
  const ShopItemData* GetItemDataByIndex(int index) const;
  /// Buys the article when it is not owned and the balance covers its price: adds it to the owned
  /// items and takes the price in one commit, then publishes OnBuy. True when bought; otherwise
  /// nothing changes and nothing is published.
  bool Buy(const ShopItemData& shopItemData);
  /// Articles not owned whose price the balance covers.
  int CheckBuyableItemCount() const;

private:
  std::shared_ptr<IGetCoinUseCase> _getUserCoinUseCase;
  std::shared_ptr<IGetUserUseCase> _getUserUseCase;
  std::shared_ptr<IConsumeCoinUseCase> _consumeCoinUseCase;
  std::shared_ptr<IAddItemUseCase> _addItemUseCase;
};

} // namespace Zavik
