/*
 * Turns the catalogue's JSON into the list of articles the shop may sell. Load first gathers the
 * known ground ids, Parse receives them from its caller, and both pass the document to Articles,
 * which runs each entry through Read. A refused entry is logged and skipped, while a broken
 * document or a missing list yields an empty catalogue.
 */
#include "shop/ShopDataBase.h"

#include <cstdint>

#include "data/User.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/Log.h"
#include "game/GroundCatalogue.h"

namespace Zavik {
namespace {

/// Why `j` cannot be sold, or nothing when it can; `out` receives the article.
std::optional<std::string> Read(engine::JsonValue j, const std::set<int>& groundIds,
                                const std::set<int>& seen, ShopItemData& out) {
  if (!j.isObject()) return "not an object";
  if (!j["id"].isInteger()) return "no integer 'id'";
  if (!j["price"].isInteger()) return "no integer 'price'";
  // Held in 64 bits until the range checks are done, so that the casts to int below cannot lose
  // anything.
  const int64_t id = j["id"].asInt(), price = j["price"].asInt();
  if (id <= 0 || id > INT32_MAX) return "id out of range";
  if (price < 0) return "negative price";
  if (price > INT32_MAX) return "price out of range";
  if (seen.count(static_cast<int>(id))) return "id given twice";
  const int64_t type = j["itemType"].asInt(0);
  if (!j["itemType"].isNull() && !j["itemType"].isInteger()) return "no integer 'itemType'";
  if (type != static_cast<int64_t>(ShopItemData::ItemTypes::Ground)) return "unknown item type";
  out.Id = static_cast<int>(id);
  out.Price = static_cast<int>(price);
  out.Name = std::string(j["name"].asString());
  out.Icon = std::string(j["icon"].asString());
  out.ItemType = ShopItemData::ItemTypes::Ground;
  // Comes last because ToGroundId works on the article filled in above. A refusal here leaves out
  // filled, so the caller must go by the returned reason alone.
  if (!groundIds.count(out.ToGroundId())) return "names no ground";
  return std::nullopt;
}

/// The sellable articles of a parsed catalogue, in its order.
std::vector<ShopItemData> Articles(const engine::JsonDocument& doc, const std::string& source,
                                   const std::set<int>& groundIds) {
  if (!doc.ok()) {
    engine::Log::Warning("shop catalogue: " + source + doc.error() + "; the shop is empty");
    return {};
  }
  engine::JsonValue items = doc.root()["items"];
  if (!items.isArray()) {
    engine::Log::Warning("shop catalogue: no 'items' list; the shop is empty");
    return {};
  }
  std::vector<ShopItemData> list;
  std::set<int> seen;
  for (size_t i = 0; i < items.size(); ++i) {
    ShopItemData item;
    if (auto why = Read(items[i], groundIds, seen, item)) {
      engine::Log::Warning("shop catalogue: entry " + std::to_string(i) + " (id " +
                           std::to_string(items[i]["id"].asInt(0)) + ") skipped: " + *why);
      continue;
    }
    // Only accepted ids are remembered: if the first entry with id 5 has a negative price, a later
    // valid entry with id 5 is still sold.
    seen.insert(item.Id);
    list.push_back(std::move(item));
  }
  if (!seen.count(User::DEFAULT_OWNED_GROUND_SHOP_ITEM_ID))
    engine::Log::Warning("shop catalogue: the default ground's article 10001 is missing");
  return list;
}

} // namespace

ShopDataBase ShopDataBase::Parse(std::string_view text, const std::set<int>& groundIds) {
  return ShopDataBase(Articles(engine::JsonDocument::Parse(text), "", groundIds));
}

ShopDataBase ShopDataBase::Load(const std::string& assetsRoot) {
  std::string error;
  std::set<int> groundIds;
  // If the grounds cannot be read, groundIds stays empty and Read refuses every entry, so the shop
  // ends up empty too.
  if (auto grounds = GroundCatalogue::Load(assetsRoot, &error))
    for (const auto& g : *grounds) groundIds.insert(g.id);
  else
    engine::Log::Warning("shop catalogue: " + error + "; no article names a ground");
  const std::string path = assetsRoot + "/shop.json";
  return ShopDataBase(Articles(engine::JsonDocument::Load(path), path + ": ", groundIds));
}

} // namespace Zavik
