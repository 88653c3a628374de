// The shop catalogue (Zavik::ShopDataBase::Parse) from any shop.json, against
// the ten shipped grounds. Promises checked: every article it keeps can be
// sold soundly (a positive id naming one of the grounds, given once, a price
// not negative) and is one of the file's entries as written; an article is
// kept at most once per entry.

#include <set>

#include "FuzzCheck.h"
#include "engine/assets/JsonDocument.h"
#include "shop/ShopDataBase.h"

namespace {

const std::set<int>& GroundIds() {
  static const std::set<int> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  return ids;
}

/// Whether `items` has an entry written with exactly this id and price.
bool Written(engine::JsonValue items, const Zavik::ShopItemData& article) {
  for (engine::JsonValue entry : items)
    if (entry["id"].isInteger() && entry["id"].asInt() == article.Id &&
        entry["price"].isInteger() && entry["price"].asInt() == article.Price)
      return true;
  return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);
  const Zavik::ShopDataBase db = Zavik::ShopDataBase::Parse(text, GroundIds());
  const engine::JsonDocument doc = engine::JsonDocument::Parse(text);
  const engine::JsonValue items = doc.root()["items"];
  FUZZ_CHECK(db.ItemDataList().size() <= items.size());
  std::set<int> seen;
  for (const Zavik::ShopItemData& article : db.ItemDataList()) {
    FUZZ_CHECK(article.Id > 0 && article.Price >= 0);
    FUZZ_CHECK(article.ItemType == Zavik::ShopItemData::ItemTypes::Ground);
    FUZZ_CHECK(GroundIds().count(article.ToGroundId()));
    FUZZ_CHECK(seen.insert(article.Id).second);
    FUZZ_CHECK(Written(items, article));
  }
  return 0;
}
