// The shop's manager: what a purchase changes, and in which order observers
// see it; what it refuses; how many articles the balance covers.

#include "ShopFixture.h"

namespace shoptest {
namespace {

// The pairs sit on both sides of the limit: 100 coins buy an article at 100, while 99 do not. A
// refused purchase must leave the balance, the stored coins and both owned lists as they were.
TEST_F(ShopTest, BuyingAtOrBelowTheBalance) {
  struct Case {
    int balance, price;
    bool bought;
    int balanceAfter;
  };
  for (const Case& c : {Case{100, 100, true, 0}, Case{99, 100, false, 99}, Case{250, 60, true, 190},
                        Case{0, 1, false, 0}}) {
    SCOPED_TRACE("balance " + std::to_string(c.balance) + ", price " + std::to_string(c.price));
    // Each round needs a new store, or Build would load the 10002 bought in the round before and
    // the purchase would be refused as already owned. The manager itself is kept and only gets a
    // new catalogue.
    SetUp();
    Build(Articles({0, c.price}), c.balance);
    int published = 0;
    auto sub = ShopDataManager::OnBuy::ReceiveGlobal([&](ShopDataManager::OnBuy& e) {
      ++published;
      EXPECT_EQ(e.ShopItemData().Id, 10002);
    });
    EXPECT_EQ(manager->Buy(*manager->GetItemDataByIndex(1)), c.bought);
    // The handler refers to this round's counter, so the subscription has to end before the
    // counter goes out of scope.
    sub->Dispose();
    EXPECT_EQ(published, c.bought ? 1 : 0);
    EXPECT_EQ(Balance(), c.balanceAfter);
    EXPECT_EQ(StoredCoins(), c.balanceAfter);
    const std::vector<int32_t> owned =
        c.bought ? std::vector<int32_t>{10001, 10002} : std::vector<int32_t>{10001};
    EXPECT_EQ(Owned(), owned);
    EXPECT_EQ(StoredOwned(), owned);
  }
}

TEST_F(ShopTest, AnOwnedArticleIsNotSoldAgain) {
  Build(Articles({0, 30}), 100);
  ASSERT_TRUE(manager->Buy(*manager->GetItemDataByIndex(1)));
  int published = 0;
  auto sub = ShopDataManager::OnBuy::ReceiveGlobal([&](ShopDataManager::OnBuy&) { ++published; });
  // The 70 coins left would pay the price of 30 again, so only ownership can explain this refusal.
  EXPECT_FALSE(manager->Buy(*manager->GetItemDataByIndex(1)));
  EXPECT_FALSE(manager->Buy(*manager->GetItemDataByIndex(0))) << "the free default is owned too";
  sub->Dispose();
  EXPECT_EQ(published, 0);
  EXPECT_EQ(Balance(), 70);
  EXPECT_EQ(StoredCoins(), 70);
  EXPECT_EQ(Owned(), (std::vector<int32_t>{10001, 10002}));
}

TEST_F(ShopTest, ANegativePriceIsRefused) {
  Build(Articles({0}), 10);
  // The article is built here instead of taken from the catalogue. It is not owned and -5 is below
  // the balance, so neither of those checks would stop it; subtracting the price would raise 10
  // coins to 15.
  EXPECT_FALSE(manager->Buy({.Id = 10002, .Price = -5}));
  EXPECT_EQ(Balance(), 10);
  EXPECT_EQ(Owned(), (std::vector<int32_t>{10001}));
}

TEST_F(ShopTest, ObserversSeeTheItemBeforeTheCoinsAndBothBeforeOnBuy) {
  Build(Articles({0, 40}), 50);
  std::vector<std::string> seen;
  auto coins = CoinRepository().GetCoin().Subscribe([&](int v) {
    // 50 - 40 = 10 is the balance after the purchase, so the 50 delivered on subscribing is
    // skipped.
    if (v != 10) return; // the current value at subscription
    seen.push_back(std::string("coins, owned ") + (Owned().size() == 2 ? "already" : "not yet"));
  });
  auto bought = ShopDataManager::OnBuy::ReceiveGlobal([&](ShopDataManager::OnBuy&) {
    seen.push_back("OnBuy at " + std::to_string(Balance()) + ", stored " +
                   std::to_string(StoredCoins()) + ", owned " + std::to_string(Owned().size()));
  });
  ASSERT_TRUE(manager->Buy(*manager->GetItemDataByIndex(1)));
  coins->Dispose();
  bought->Dispose();
  // Comparing the whole list checks the order and also that each observer recorded exactly one
  // entry.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"coins, owned already", "OnBuy at 10, stored 10, owned 2"}));
}

TEST_F(ShopTest, BuyableCountLeavesOutOwnedAndDearArticles) {
  struct Case {
    int balance;
    std::vector<int> buyFirst; // indices bought before counting (with enough coins)
    int expected;
  };
  // Catalogue: free default, 30, 60, 60, 100.
  for (const Case& c : {Case{0, {}, 0}, Case{29, {}, 0}, Case{30, {}, 1}, Case{60, {}, 3},
                        Case{1000, {}, 4}, Case{1000, {1, 2}, 2}, Case{1000, {1, 2, 3, 4}, 0}}) {
    SCOPED_TRACE("balance " + std::to_string(c.balance));
    SetUp();
    // 250 is the sum of all the prices, so adding it per purchase always covers them. For {1, 2}
    // the balance starts at 1500 and drops to 1410.
    Build(Articles({0, 30, 60, 60, 100}), c.balance + 250 * int(c.buyFirst.size()));
    for (int i : c.buyFirst) ASSERT_TRUE(manager->Buy(*manager->GetItemDataByIndex(i)));
    // Sets the balance under test whatever the purchases cost. With 60 coins the articles at 30,
    // 60 and 60 count, which gives 3; the free default is owned and never counts.
    CoinRepository().SetCoin(c.balance);
    EXPECT_EQ(manager->CheckBuyableItemCount(), c.expected);
  }
}

TEST_F(ShopTest, ArticlesByIndexAndTheirGrounds) {
  Build(Articles({0, 30, 60}), 0);
  ASSERT_EQ(manager->ItemDataList().size(), 3u);
  EXPECT_EQ(manager->GetItemDataByIndex(-1), nullptr);
  EXPECT_EQ(manager->GetItemDataByIndex(3), nullptr);
  ASSERT_NE(manager->GetItemDataByIndex(2), nullptr);
  EXPECT_EQ(manager->GetItemDataByIndex(2)->Id, 10003);
  EXPECT_EQ(manager->GetItemDataByIndex(2)->ToGroundId(), 3);
  EXPECT_EQ(&manager->ItemDataList()[1], manager->GetItemDataByIndex(1)) << "the catalogue's own";
}

TEST_F(ShopTest, WithoutACatalogueTheShopIsEmpty) {
  Build({}, 100);
  // Build always installs a catalogue, even an empty one, so it is removed afterwards to reach the
  // null case.
  manager->shopDataBase.reset();
  EXPECT_TRUE(manager->ItemDataList().empty());
  EXPECT_EQ(manager->GetItemDataByIndex(0), nullptr);
  EXPECT_EQ(manager->CheckBuyableItemCount(), 0);
}

TEST_F(ShopTest, TheManagerIsReachedFromAnywhere) {
  Build(Articles({0}), 0);
  EXPECT_EQ(ShopDataManager::I(), manager);
  EXPECT_EQ(ShopDataManager::OnBuy::Instance(ShopItemData{.Id = 10003, .Name = "Wood"}).ToString(),
            "[OnBuy: param1=Wood (ShopItemData)]");
}

} // namespace
} // namespace shoptest
