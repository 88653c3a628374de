#pragma once
// ShopDataBase: the shop's catalogue, read from assets/shop.json. Entries the
// game cannot sell soundly — a negative price, an id naming no ground, an id
// given twice, an unknown kind or a malformed record — are left out with a
// warning, so one bad line of content costs one article, not the shop.
//
//   ShopDataBase db = ShopDataBase::Load(engine::AssetPaths::Root());
//   for (const ShopItemData& item : db.ItemDataList()) ...

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/ShopItemData.h"

namespace Zavik {

class ShopDataBase {
public:
  ShopDataBase() = default;
  explicit ShopDataBase(std::vector<ShopItemData> items) : itemDataList(std::move(items)) {}

  /// The catalogue in display order.
  const std::vector<ShopItemData>& ItemDataList() const { return itemDataList; }

  /// Reads `assetsRoot`/shop.json, checking ground ids against `assetsRoot`/grounds.json. An
  /// unreadable file gives an empty catalogue (logged).
  static ShopDataBase Load(const std::string& assetsRoot);
  /// Parses catalogue text ({"items": [...]}); ground articles must name one of `groundIds`.
  /// Every entry left out is logged with its position and the reason.
  static ShopDataBase Parse(std::string_view text, const std::set<int>& groundIds);

private:
  std::vector<ShopItemData> itemDataList;
};

} // namespace Zavik
