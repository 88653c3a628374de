// Use cases: each forwards exactly one call; separately created ones share the same state.

#include <gtest/gtest.h>

#include "RecordingStore.h"
#include "data/AddCoinUseCase.h"
#include "data/AddItemUseCase.h"
#include "data/BuyNoAdsUseCase.h"
#include "data/CoinRepository.h"
#include "data/ConsumeCoinUseCase.h"
#include "data/DidAskReviewUseCase.h"
#include "data/DidBuyNoAdsUseCase.h"
#include "data/EquipGroundUseCase.h"
#include "data/GetCoinUseCase.h"
#include "data/GetUserUseCase.h"
#include "data/LoadCoinUseCase.h"
#include "data/LoadUserUseCase.h"
#include "data/PurchaseRepsitory.h"
#include "data/RevertBuyNoAdsUseCase.h"
#include "data/SaveUserUseCase.h"
#include "data/SelectCountryUseCase.h"
#include "data/SetAskReviewUseCase.h"
#include "data/SetCoinUseCase.h"

using namespace Zavik;

namespace {

// Records the name and argument of each call that reaches a fake repository, so that a use case's
// whole effect can be compared with one expected text. The fakes append to the single vector
// declared here, which is why it has to be cleared before a use case runs. A second test leaves
// the fakes aside and runs use cases on separately created repositories over a recording store, to
// show that they work on one user and one balance. The last test covers the arithmetic from a shop
// item's id to its ground id.
std::vector<std::string> calls;

struct FakeCoins : ICoinRepository {
  engine::ReactiveProperty<int> coin{0};
  void LoadCoin() override { calls.push_back("LoadCoin"); }
  // Returns the member itself rather than a copy, so the table can compare the address a use case
  // hands back with the address of this property.
  const engine::IReadOnlyReactiveProperty<int>& GetCoin() override {
    calls.push_back("GetCoin");
    return coin;
  }
  void AddCoin(int c) override { calls.push_back("AddCoin " + std::to_string(c)); }
  void SetCoin(int c) override { calls.push_back("SetCoin " + std::to_string(c)); }
  void ConsumeCoin(int c) override { calls.push_back("ConsumeCoin " + std::to_string(c)); }
};
struct FakeUsers : IUserRepository {
  std::shared_ptr<User> user =
      std::make_shared<User>(1, Common::List<int32_t>{}, Constants::Country::USA);
  // The comma operator records the call first and then yields the shared user, so the caller gets
  // the same pointer that the table compares with.
  std::shared_ptr<User> LoadUser() override { return calls.push_back("LoadUser"), user; }
  void SaveUser(int l) override { calls.push_back("SaveUser " + std::to_string(l)); }
  std::shared_ptr<User> GetUser() override { return calls.push_back("GetUser"), user; }
  void AddOwnedItem(int id) override { calls.push_back("AddOwnedItem " + std::to_string(id)); }
  void EquipGround(int id) override { calls.push_back("EquipGround " + std::to_string(id)); }
  // Answers false where DidBuyNoAds answers true, so both values are seen to pass through a use
  // case unchanged.
  bool DidAskReview() override { return calls.push_back("DidAskReview"), false; }
  void SetDidAskReview(bool b) override {
    calls.push_back(b ? "SetDidAskReview 1" : "SetDidAskReview 0");
  }
  void SelectCountry(Constants::Country c) override {
    calls.push_back("SelectCountry " + std::to_string(int(c)));
  }
};
struct FakePurchases : IPurchaseRepository {
  void BuyNoAds() override { calls.push_back("BuyNoAds"); }
  void RevertBuyNoAds() override { calls.push_back("RevertBuyNoAds"); }
  bool DidBuyNoAds() override { return calls.push_back("DidBuyNoAds"), true; }
};

} // namespace

TEST(UseCases, EachExecuteMakesExactlyItsOneRepositoryCall) {
  auto coins = std::make_shared<FakeCoins>();
  auto users = std::make_shared<FakeUsers>();
  auto buys = std::make_shared<FakePurchases>();
  const Unit u;
  struct Case {
    std::function<void()> run;
    const char* expected;
  };
  // The use case is built inside the lambda, after the record is cleared, so a repository call
  // made by its constructor would be recorded and fail the case too.
  const std::vector<Case> cases = {
      {[&] { AddCoinUseCase(coins).Execute(5); }, "AddCoin 5"},
      {[&] { AddItemUseCase(users).Execute(10003); }, "AddOwnedItem 10003"},
      {[&] { BuyNoAdsUseCase(buys).Execute(u); }, "BuyNoAds"},
      {[&] { ConsumeCoinUseCase(coins).Execute(9); }, "ConsumeCoin 9"},
      {[&] { EXPECT_FALSE(DidAskReviewUseCase(users).Execute(u)); }, "DidAskReview"},
      {[&] { EXPECT_TRUE(DidBuyNoAdsUseCase(buys).Execute(u)); }, "DidBuyNoAds"},
      {[&] { EXPECT_EQ(&GetCoinUseCase(coins).Execute(u), &coins->coin); }, "GetCoin"},
      {[&] { EXPECT_EQ(GetUserUseCase(users).Execute(u), users->user); }, "GetUser"},
      {[&] { LoadCoinUseCase(coins).Execute(u); }, "LoadCoin"},
      {[&] { EXPECT_EQ(LoadUserUseCase(users).Execute(u), users->user); }, "LoadUser"},
      {[&] { RevertBuyNoAdsUseCase(buys).Execute(u); }, "RevertBuyNoAds"},
      {[&] { SaveUserUseCase(users).Execute(3); }, "SaveUser 3"},
      {[&] { SetAskReviewUseCase(users).Execute(true); }, "SetDidAskReview 1"},
      {[&] { SetCoinUseCase(coins).Execute(11); }, "SetCoin 11"},
  };
  for (const Case& c : cases) {
    calls.clear();
    c.run();
    // Compares the whole record, not just its last entry: after AddCoinUseCase runs with 5 it must
    // be exactly one "AddCoin 5", so a missing, doubled or extra call fails.
    EXPECT_EQ(calls, std::vector<std::string>{c.expected});
  }
}

TEST(UseCases, ComponentsOwnUseCasesButShareTheProfileAndBalance) {
  StoreScope scope;
  // Has to be stored before the coin is loaded, since the first value seen below is this 100.
  scope.store->SetInt("coin", 100);
  // As two components would make them, each over its own repository object.
  std::shared_ptr<ILoadUserUseCase> load =
      std::make_shared<LoadUserUseCase>(std::make_shared<UserRepository>());
  std::shared_ptr<ILoadCoinUseCase> loadCoin =
      std::make_shared<LoadCoinUseCase>(std::make_shared<CoinRepository>());
  auto user = load->Execute({});
  loadCoin->Execute({});
  std::shared_ptr<IGetCoinUseCase> shopCoins =
      std::make_shared<GetCoinUseCase>(std::make_shared<CoinRepository>());
  std::shared_ptr<IGetCoinUseCase> counterCoins =
      std::make_shared<GetCoinUseCase>(std::make_shared<CoinRepository>());
  // Equal addresses mean that the balance lives outside the repository objects, so a change made
  // through one of them is visible through the other.
  EXPECT_EQ(&shopCoins->Execute({}), &counterCoins->Execute({}));
  std::vector<int> seen;
  // The subscriber is told the current 100 at once, and then 60 when a third repository takes 40
  // away (100 - 40 = 60).
  auto h = counterCoins->Execute({}).Subscribe([&](int v) { seen.push_back(v); });
  ConsumeCoinUseCase(std::make_shared<CoinRepository>()).Execute(40);
  EXPECT_EQ(seen, (std::vector<int>{100, 60}));

  EXPECT_EQ(GetUserUseCase(std::make_shared<UserRepository>()).Execute({}), user);
  EquipGroundUseCase(std::make_shared<UserRepository>()).Execute(3);
  SelectCountryUseCase(std::make_shared<UserRepository>()).Execute(Constants::Country::China);
  // The user pointer dates from the load at the start, so these values show that changes made
  // through later repositories reach the object already handed out.
  EXPECT_EQ(user->CurrentGroundId().Value(), 3);
  EXPECT_EQ(user->CurrentCountry().Value(), Constants::Country::China);
  EXPECT_EQ(scope.store->GetInt("CrntGrnd", 0), 3);
  EXPECT_EQ(scope.store->GetInt("Country", 0), 2);
  // The callback writes into the local vector, so the subscription has to end before that vector
  // does.
  h->Dispose();
}

TEST(ShopItemData, GroundIdIsTheIdModulo10000) {
  // 10003 % 10000 leaves 3, the number that EquipGround is given as an id above.
  EXPECT_EQ((ShopItemData{.Id = 10003}).ToGroundId(), 3);
  EXPECT_EQ((ShopItemData{.Id = 10001}).ToGroundId(), 1);
  EXPECT_EQ((ShopItemData{.Id = -10003}).ToGroundId(), -3); // keeps the sign
  // The same id that gave 3 now gives 0, because the item type is 7: the type decides whether the
  // id is used at all.
  EXPECT_EQ((ShopItemData{.Id = 10003, .ItemType = ShopItemData::ItemTypes(7)}).ToGroundId(), 0);
}
