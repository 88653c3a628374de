#pragma once
// ShopItemRow: one row of the shop's list, holding its two article cells.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shop/ShopItem.h"

namespace Zavik {

class ShopItemRow : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "ShopItemRow";

  /// The row's cells, left to right (set in the row template).
  std::vector<engine::Ref<ShopItem>> shopItems;
  const std::vector<engine::Ref<ShopItem>>& ShopItemList() const { return shopItems; }
};

} // namespace Zavik
