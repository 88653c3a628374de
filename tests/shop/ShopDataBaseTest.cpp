// The catalogue as the game reads it: the shipped one whole, and every entry
// that cannot be sold soundly left out with a warning naming it.

#include <gtest/gtest.h>

#include "data/User.h"
#include "shop/ShopDataBase.h"
#include "tests/common/LogCapture.h"

namespace shoptest {
namespace {

using Zavik::ShopDataBase;
using Zavik::ShopItemData;

// Passed to each Parse call below as the grounds that exist: articles 10001 to 10003 are accepted
// against it, while 10009 is refused as naming no ground.
const std::set<int> kGrounds{1, 2, 3};

TEST(ShopDataBase, TheShippedCatalogueLoadsWholeAndInOrder) {
  LogCapture log;
  ShopDataBase db = ShopDataBase::Load(ZAVIK_SOURCE_DIR "/assets");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "shop catalogue"), 0);
  const auto& items = db.ItemDataList();
  // A lower bound, so the catalogue may grow; it must be an ASSERT because items[0] is read next.
  ASSERT_GE(items.size(), 8u);
  EXPECT_EQ(items[0].Id, Zavik::User::DEFAULT_OWNED_GROUND_SHOP_ITEM_ID);
  EXPECT_EQ(items[0].Price, 0);
  // Position fixes the ground: index 0 must be ground 1 with images/grounds/1.png, so a gap or a
  // reordering in the catalogue fails here.
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].ToGroundId(), int(i) + 1);
    EXPECT_EQ(items[i].Icon, "images/grounds/" + std::to_string(i + 1) + ".png");
    EXPECT_FALSE(items[i].Name.empty());
  }
}

TEST(ShopDataBase, UnsellableEntriesAreSkippedWithAWarning) {
  struct Case {
    const char* entry;
    const char* why;
  };
  // Each entry has one defect to be named in the warning. The duplicate repeats the id of the good
  // entry before it, and 99999999999 is beyond a 32-bit int.
  const Case cases[] = {
      {R"({"id": 10002, "price": -1, "itemType": 0})", "negative price"},
      {R"({"id": 10009, "price": 10, "itemType": 0})", "names no ground"},
      {R"({"id": 10001, "price": 10, "itemType": 0})", "id given twice"},
      {R"({"id": 10002, "price": 10, "itemType": 3})", "unknown item type"},
      {R"({"id": "10002", "price": 10})", "no integer 'id'"},
      {R"({"id": 10002, "price": 1.5})", "no integer 'price'"},
      {R"({"id": 10002, "price": 99999999999})", "price out of range"},
      {R"(12)", "not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A fresh capture per case keeps earlier warnings out of the exact counts below.
    LogCapture log;
    // The bad entry is spliced between two good ones, so it has index 1 counted from zero, and the
    // article after it proves that parsing went on.
    const std::string text = std::string(R"({"items": [
      {"id": 10001, "price": 0, "name": "Meadow", "itemType": 0, "icon": "a.png"},)") +
                             c.entry + R"(,
      {"id": 10003, "price": 60, "name": "Wood", "itemType": 0, "icon": "c.png"}]})";
    ShopDataBase db = ShopDataBase::Parse(text, kGrounds);
    ASSERT_EQ(db.ItemDataList().size(), 2u) << "only the bad entry goes";
    EXPECT_EQ(db.ItemDataList()[0].Id, 10001);
    EXPECT_EQ(db.ItemDataList()[1].Id, 10003);
    EXPECT_EQ(db.ItemDataList()[1].Price, 60);
    EXPECT_EQ(db.ItemDataList()[1].Name, "Wood");
    EXPECT_EQ(db.ItemDataList()[1].Icon, "c.png");
    // The trailing space keeps "entry 1 " from matching an entry such as 10.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string("entry 1 ")), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.why), 1);
  }
}

TEST(ShopDataBase, AnUnreadableCatalogueIsAnEmptyShop) {
  // In turn: no text, truncated JSON, items that are not an array, and a top level that is not an
  // object.
  for (const char* text : {"", "{", R"({"items": 3})", "[]"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_TRUE(ShopDataBase::Parse(text, kGrounds).ItemDataList().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the shop is empty"), 1);
  }
  LogCapture log;
  EXPECT_TRUE(ShopDataBase::Load("/nonexistent").ItemDataList().empty());
  EXPECT_GE(log.Count(engine::LogLevel::Warning, "the shop is empty"), 1);
}

TEST(ShopDataBase, AMissingDefaultArticleIsReported) {
  LogCapture log;
  // The absent default only causes a warning: article 10002 stays, even without a name, icon or
  // item type.
  ShopDataBase db = ShopDataBase::Parse(R"({"items": [{"id": 10002, "price": 5}]})", kGrounds);
  EXPECT_EQ(db.ItemDataList().size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "10001 is missing"), 1);
}

} // namespace
} // namespace shoptest
