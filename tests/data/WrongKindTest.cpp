// Stored values of the wrong kind under the game's keys: read when they convert without loss,
// otherwise kept under "<key>.damaged" before anything overwrites them.

#include <gtest/gtest.h>

#include "RecordingStore.h"
#include "data/CoinRepository.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/User.h"

using Zavik::CoinRepository;
using Zavik::SaveDataKeys;

TEST(WrongKind, IntegerKeysReadTextThatSpellsANumberAndKeepOtherText) {
  struct Case {
    const char* text;
    int32_t reads;
    bool kept;
  };
  const Case cases[] = {
      {"808", 808, false},     {"-3", -3, false}, {"0808", 0, true}, {"808 coins", 0, true},
      {"2147483648", 0, true}, {" 808", 0, true}, {"", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoreScope scope;
    scope.store->SetString("coin", c.text);
    CoinRepository coins;
    coins.LoadCoin();
    EXPECT_EQ(coins.GetCoin().Value(), c.reads);
    coins.AddCoin(5); // the next write replaces the value, never the copy
    EXPECT_EQ(scope.store->GetInt("coin", 0), c.reads + 5);
    EXPECT_EQ(scope.store->GetString("coin.damaged", "<none>"), c.kept ? c.text : "<none>");
    EXPECT_EQ(
        std::count(scope.store->ops.begin(), scope.store->ops.end(), "SetString coin.damaged"),
        c.kept ? 1 : 0);
    EXPECT_EQ(scope.warnings.empty(), !c.kept);
  }
}

TEST(WrongKind, TextWrittenOverUnreadIsKeptToo) {
  StoreScope scope;
  const std::string key = SaveDataKeys::GetScoreKey(Zavik::Constants::Country::Japan);
  scope.store->SetString(key, "best of all");
  Zavik::User::SetBestScore(Zavik::Constants::Country::Japan, 12);
  EXPECT_EQ(Zavik::User::GetBestScore(Zavik::Constants::Country::Japan), 12);
  EXPECT_EQ(scope.store->GetString(key + ".damaged", ""), "best of all");
}

TEST(WrongKind, AnIntegerUnderAListKeyIsKeptAsThatInteger) {
  StoreScope scope;
  scope.store->SetInt("Zukan", 77);
  EXPECT_EQ(SaveDataExtension::LoadList("Zukan").Count(), 0);
  EXPECT_EQ(scope.store->KindOf("Zukan.damaged"), engine::PrefKind::Int);
  EXPECT_EQ(scope.store->GetInt("Zukan.damaged", 0), 77);
  ASSERT_EQ(scope.warnings.size(), 1u);
  EXPECT_NE(scope.warnings[0].find("Zukan.damaged"), std::string::npos) << scope.warnings[0];

  // Loading again and saving over it keep the one copy; a later, different integer gets its own.
  SaveDataExtension::LoadList("Zukan");
  SaveDataExtension::SaveList("Zukan", {});
  EXPECT_EQ(std::count(scope.store->ops.begin(), scope.store->ops.end(), "SetInt Zukan.damaged=77"),
            1);
  scope.store->SetInt("Zukan", 78);
  SaveDataExtension::SaveDict("Zukan", {});
  EXPECT_EQ(scope.store->GetInt("Zukan.damaged.2", 0), 78);
}
