// The profile, the coin balance and the no-ads flag: defaults, writes, notifications, flushes.

#include <gtest/gtest.h>

#include "RecordingStore.h"
#include "data/CoinRepository.h"
#include "data/PurchaseRepsitory.h"
#include "data/SaveDataExtension.h"
#include "data/User.h"
#include "data/UserRepository.h"

using namespace Zavik;
using Ops = std::vector<std::string>;

// With an empty store, loading the profile writes only the starter item; the default ground and
// country are served without being stored.
TEST(UserRepository, FreshInstallGivesTheDefaultsAndStoresTheStarterItem) {
  StoreScope scope;
  auto user = UserRepository().LoadUser();
  EXPECT_EQ(user, UserRepository().GetUser()); // one shared profile for every repository
  EXPECT_EQ(user->CurrentGroundId().Value(), 1);
  EXPECT_EQ(user->CurrentCountry().Value(), Constants::Country::USA);
  EXPECT_EQ(user->OwnedItemIds().Items(), (std::vector<int32_t>{10001}));
  EXPECT_EQ(scope.store->ops, (Ops{"SetString OwnItm"}));
  // A one-item list is padded to 256 bytes, and Base64 turns those into 86 groups of 4 characters,
  // so 344.
  EXPECT_EQ(scope.store->GetString("OwnItm", "").size(), 344u);
  // With nothing stored under its key, this flag reads as true.
  EXPECT_TRUE(UserRepository().DidAskReview());
  EXPECT_EQ(User::GetBestScore(Constants::Country::Japan), 0);

  CoinRepository coins;
  // The live balance is made nonzero first and the stored value is then changed behind the
  // repository, so reading 0 afterwards proves that LoadCoin takes the balance from the store
  // again.
  coins.SetCoin(123);
  scope.store->SetInt("coin", 0);
  coins.LoadCoin();
  EXPECT_EQ(coins.GetCoin().Value(), 0);
  EXPECT_FALSE(PurchaseRepsitory().DidBuyNoAds());
}

TEST(UserRepository, StoredValuesAreTakenAsTheyAre) {
  StoreScope scope;
  scope.store->SetInt("CrntGrnd", 4);
  scope.store->SetInt("Country", 2);
  Common::List<int32_t> owned;
  owned.Add(10004);
  // The larger id goes in first, so a load that sorted the list would fail the comparison below.
  owned.Add(10001);
  SaveDataExtension::SaveList("OwnItm", owned);
  // The setup calls are recorded as well; clearing them leaves only what LoadUser itself does,
  // which must be nothing.
  scope.store->ops.clear();
  auto user = UserRepository().LoadUser();
  EXPECT_EQ(user->CurrentGroundId().Value(), 4);
  EXPECT_EQ(user->CurrentCountry().Value(), Constants::Country::China);
  EXPECT_EQ(user->OwnedItemIds().Items(), (std::vector<int32_t>{10004, 10001}));
  EXPECT_TRUE(scope.store->ops.empty());

  // Present but empty is treated like absent.
  SaveDataExtension::SaveList("OwnItm", {});
  UserRepository().LoadUser();
  // Reading through the store, not the profile, shows that the starter item was written back.
  EXPECT_EQ(SaveDataExtension::LoadList("OwnItm").Items(), (std::vector<int32_t>{10001}));
}

TEST(UserRepository, ChangesWriteNotifyAndFlushOnlyWhenSomethingChanges) {
  StoreScope scope;
  UserRepository repo;
  auto user = repo.LoadUser();
  std::vector<int> grounds;
  std::vector<Constants::Country> countries;
  // Subscribing calls the handler at once with the current value, which is why both lists start
  // with the defaults before anything changes.
  auto g = user->CurrentGroundId().Subscribe([&](int v) { grounds.push_back(v); });
  auto c = user->CurrentCountry().Subscribe([&](Constants::Country v) { countries.push_back(v); });
  scope.store->ops.clear();

  repo.AddOwnedItem(10001); // already owned
  repo.EquipGround(1);      // already equipped
  repo.SelectCountry(Constants::Country::USA);
  EXPECT_TRUE(scope.store->ops.empty());
  // The single 1 comes from subscribing; equipping the same ground again must not notify.
  EXPECT_EQ(grounds, (std::vector<int>{1}));

  repo.EquipGround(2);
  repo.SelectCountry(Constants::Country::Japan);
  repo.AddOwnedItem(10002);
  repo.SetDidAskReview(true);
  // Ground and country changes are each followed by a flush, while the owned items and the review
  // flag are only written. The exact order is part of the check.
  EXPECT_EQ(scope.store->ops, (Ops{"SetInt CrntGrnd=2", "Flush", "SetInt Country=1", "Flush",
                                   "SetString OwnItm", "SetInt AskRvw=1"}));
  EXPECT_EQ(grounds, (std::vector<int>{1, 2}));
  EXPECT_EQ(countries,
            (std::vector<Constants::Country>{Constants::Country::USA, Constants::Country::Japan}));
  // The profile was fetched before the item was added, so this also shows that the repository
  // changes the shared object in place.
  EXPECT_TRUE(user->IsOwned(ShopItemData{.Id = 10002}));
  EXPECT_FALSE(user->IsOwned(ShopItemData{.Id = 10003}));
  // The handlers hold references to the local vectors, so they must be detached before those
  // vectors go out of scope.
  g->Dispose();
  c->Dispose();
}

TEST(User, BestScoresUseTheCountryKeysAndFlush) {
  StoreScope scope;
  User::SetBestScore(Constants::Country::USA, 12);
  User::SetBestScore(Constants::Country::Japan, 3);
  // USA uses the bare key and Japan a suffixed one, so the scores cannot overwrite each other.
  EXPECT_EQ(scope.store->ops, (Ops{"SetInt BEST_COUNT_SCORE=12", "Flush",
                                   "SetInt BEST_COUNT_SCORE_Japan=3", "Flush"}));
  EXPECT_EQ(User::GetBestScore(Constants::Country::Japan), 3);
  EXPECT_EQ(User::GetBestScore(Constants::Country::China), 0);
}

TEST(CoinRepository, BalanceChangesNotifyBeforeTheWriteAndNeverFlush) {
  StoreScope scope;
  scope.store->SetInt("coin", 30);
  // One repository makes the changes and the other observes them, which works only because both
  // share one balance.
  CoinRepository a, b;
  a.LoadCoin();
  std::vector<std::string> order;
  // Each notification also records what the store holds at that moment. Seeing the previous value
  // there proves that the handlers run before the write.
  auto h = b.GetCoin().Subscribe([&](int v) {
    order.push_back("notify " + std::to_string(v) + " stored " +
                    std::to_string(scope.store->GetInt("coin", -1)));
  });
  scope.store->ops.clear();
  a.ConsumeCoin(50); // more than the balance: 0, not negative
  a.AddCoin(7);
  a.SetCoin(2147483000);
  // 2147483000 + 1000 is 2147484000, which is 353 above the largest 32-bit integer; that is the
  // amount named in the warning.
  a.AddCoin(1000); // held at the top of the stored range rather than wrapping
  EXPECT_EQ(b.GetCoin().Value(), 2147483647);
  ASSERT_EQ(scope.warnings.size(), 1u) << "a clamped reward says what it dropped";
  EXPECT_EQ(scope.warnings[0], "Coin balance held at 2147483647: 353 coins dropped");
  EXPECT_EQ(order, (std::vector<std::string>{"notify 30 stored 30", "notify 0 stored 30",
                                             "notify 7 stored 0", "notify 2147483000 stored 7",
                                             "notify 2147483647 stored 2147483000"}));
  // The list is compared whole, so a Flush after any of the four changes would fail here.
  EXPECT_EQ(scope.store->ops, (Ops{"SetInt coin=0", "SetInt coin=7", "SetInt coin=2147483000",
                                   "SetInt coin=2147483647"}));
  h->Dispose();
}

TEST(PurchaseRepsitory, FlagReadsAboveZeroAsBoughtAndBuyingIsAnnounced) {
  StoreScope scope;
  PurchaseRepsitory repo;
  int announced = 0;
  auto h = PurchaseRepsitory::OnPurchaseCompleteMessage::ReceiveGlobal([&](auto&) { ++announced; });
  const std::pair<int, bool> values[] = {{-1, false}, {0, false}, {1, true}, {5, true}};
  for (auto [stored, bought] : values) {
    scope.store->SetInt("PurNoAds", stored);
    EXPECT_EQ(repo.DidBuyNoAds(), bought) << stored;
  }
  // The loop leaves 5 stored, so a false result afterwards shows that reverting really resets the
  // flag.
  repo.RevertBuyNoAds();
  EXPECT_FALSE(repo.DidBuyNoAds());
  repo.BuyNoAds();
  EXPECT_TRUE(repo.DidBuyNoAds());
  // Only BuyNoAds sends the message; the reads, the direct writes to the store and the revert do
  // not.
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(PurchaseRepsitory::OnPurchaseCompleteMessage::Instance().ToString(),
            "[OnPurchaseCompleteMessage]");
  h->Dispose();
}
