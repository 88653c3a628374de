#pragma once
// User: the player profile, one process-wide object held by UserRepository.

#include "common/List.h"
#include "data/Country.h"
#include "data/ShopItemData.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Zavik {

class User {
public:
  /// The shop item every player owns from the start: ground 1.
  static constexpr int DEFAULT_OWNED_GROUND_SHOP_ITEM_ID = 10001;

  /// Takes `ownedItems` itself as the owned-item list.
  User(int groundId, Common::List<int32_t> ownedItems, Constants::Country country);

  /// The equipped ground's id (current value at once, then every change).
  const engine::IReadOnlyReactiveProperty<int>& CurrentGroundId() const { return _currentGroundId; }
  /// The selected country (current value at once, then every change).
  const engine::IReadOnlyReactiveProperty<Constants::Country>& CurrentCountry() const {
    return currentCountry;
  }
  /// Ids of the owned shop items in order of acquisition.
  Common::List<int32_t>& OwnedItemIds() { return ownedItemIds; }
  const Common::List<int32_t>& OwnedItemIds() const { return ownedItemIds; }

  /// Sets the equipped ground (notifying on change) and flushes the store.
  void SetGroundId(int groundId);
  /// Sets the selected country (notifying on change) and flushes the store.
  void SetCountry(Constants::Country country);
  /// Whether the article's Id is among the owned items.
  bool IsOwned(const ShopItemData& itemData) const;

  /// Stores the country's best count and flushes the store.
  static void SetBestScore(Constants::Country country, int val);
  /// The country's stored best count, 0 when absent.
  static int GetBestScore(Constants::Country country);

private:
  static void Save();

  engine::ReactiveProperty<int> _currentGroundId;
  engine::ReactiveProperty<Constants::Country> currentCountry;
  Common::List<int32_t> ownedItemIds;
};

} // namespace Zavik
