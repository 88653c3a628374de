// Stored values of the wrong kind under the game's keys: read when they convert without loss,
// otherwise kept under "<key>.damaged" before anything overwrites them.

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "RecordingStore.h"
#include "data/CoinRepository.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/User.h"
#include "engine/prefs/PlayerPrefs.h"

using Zavik::CoinRepository;
using Zavik::SaveDataKeys;

TEST(WrongKind, IntegerKeysReadTextThatSpellsANumberAndKeepOtherText) {
  struct Case {
    const char* text;
    int32_t reads;
    // True when the text cannot be read as an integer, so that a copy and a warning are expected.
    bool kept;
  };
  // Only text that is exactly how the integer would be printed counts: a leading zero, a leading
  // space or trailing words make it unreadable. 2147483648 is one above the largest 32-bit
  // integer.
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
    // Readable text carries on as the balance, so "808" becomes 813; unreadable text counts as 0
    // and gives 5.
    EXPECT_EQ(scope.store->GetInt("coin", 0), c.reads + 5);
    // The fallback tells a kept empty text from no copy at all.
    EXPECT_EQ(scope.store->GetString("coin.damaged", "<none>"), c.kept ? c.text : "<none>");
    // Both the load and the later write come across the same text, yet it must be copied just
    // once.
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
  // Nothing reads the score before this write, so the write itself has to notice the text and keep
  // it.
  Zavik::User::SetBestScore(Zavik::Constants::Country::Japan, 12);
  EXPECT_EQ(Zavik::User::GetBestScore(Zavik::Constants::Country::Japan), 12);
  EXPECT_EQ(scope.store->GetString(key + ".damaged", ""), "best of all");
}

TEST(WrongKind, AnIntegerUnderAListKeyIsKeptAsThatInteger) {
  StoreScope scope;
  scope.store->SetInt("Zukan", 77);
  EXPECT_EQ(SaveDataExtension::LoadList("Zukan").Count(), 0);
  // The copy keeps the integer kind instead of becoming the text "77", so the original value can
  // be put back unchanged.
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
  // Saving a dictionary protects the old value in the same way as saving a list. Since 78 differs
  // from the kept 77, it goes under the next numbered key.
  SaveDataExtension::SaveDict("Zukan", {});
  EXPECT_EQ(scope.store->GetInt("Zukan.damaged.2", 0), 78);
}

namespace {

/// A store holding one value of a kind the game never writes (a real) beside ordinary ones, as
/// a file written by another program may: whole reals read as integers.
class StoreWithReals final : public engine::IPreferenceStore {
public:
  using Value = std::variant<int32_t, double, std::string>;
  // The transparent comparator lets the map be searched with a string_view, without building a
  // string for each lookup.
  std::map<std::string, Value, std::less<>> values;
  bool HasKey(std::string_view k) override { return values.contains(k); }
  // Reals are reported as integers, so the kind alone does not tell a caller that the value is a
  // real. Copying through GetInt and SetInt would turn 7.0 into 7.
  engine::PrefKind KindOf(std::string_view k) override {
    auto it = values.find(k);
    if (it == values.end()) return engine::PrefKind::Absent;
    return std::holds_alternative<std::string>(it->second) ? engine::PrefKind::Text
                                                           : engine::PrefKind::Int;
  }
  // A real is cut to its whole part, and text gives the default. The cast is defined only for
  // reals within the 32-bit range, which the values used here are.
  int32_t GetInt(std::string_view k, int32_t d) override {
    auto it = values.find(k);
    if (it == values.end()) return d;
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    if (auto* r = std::get_if<double>(&it->second)) return static_cast<int32_t>(*r);
    return d;
  }
  void SetInt(std::string_view k, int32_t v) override {
    values.insert_or_assign(std::string(k), v);
  }
  std::string GetString(std::string_view k, std::string_view d) override {
    auto it = values.find(k);
    auto* t = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return t ? *t : std::string(d);
  }
  void SetString(std::string_view k, std::string_view v) override {
    values.insert_or_assign(std::string(k), std::string(v));
  }
  // Searches first and erases by iterator, because erasing directly by string_view is not
  // available before C++23.
  void DeleteKey(std::string_view k) override {
    if (auto it = values.find(k); it != values.end()) values.erase(it);
  }
  void Flush() override {}
  // Runs the body directly and undoes nothing if it throws.
  void Transaction(const std::function<void()>& body) override { body(); }
  // Copies the stored variant itself, so a real stays a real. A missing source leaves the target
  // as it was.
  void CopyValue(std::string_view from, std::string_view to) override {
    if (auto it = values.find(from); it != values.end())
      values.insert_or_assign(std::string(to), Value(it->second));
  }
  // If either key is missing, the result is true only when both are. Otherwise the variants are
  // compared, and these differ when their kinds differ, so the integer 7 is not the same as the
  // real 7.0.
  bool SameValue(std::string_view a, std::string_view b) override {
    auto ia = values.find(a), ib = values.find(b);
    return ia == values.end() || ib == values.end() ? ia == ib : ia->second == ib->second;
  }
};

} // namespace

TEST(WrongKind, AWholeRealUnderAListKeyIsKeptAsThatReal) {
  auto store = std::make_shared<StoreWithReals>();
  engine::PlayerPrefs::SetStore(store);
  store->values["OwnItm"] = 7.0;
  EXPECT_EQ(SaveDataExtension::LoadList("OwnItm").Count(), 0);
  // Checked before the subscript below, which would insert a default value for a missing key.
  ASSERT_TRUE(store->values.contains("OwnItm.damaged"));
  EXPECT_EQ(store->values["OwnItm.damaged"], StoreWithReals::Value(7.0)) << "kept as the integer 7";
  // Saving over it keeps the one copy; a different real gets its own.
  SaveDataExtension::SaveList("OwnItm", {});
  // 8.0 differs from the kept 7.0, so the load has to add a second copy and leave the first alone.
  store->values["OwnItm"] = 8.0;
  SaveDataExtension::LoadList("OwnItm");
  EXPECT_EQ(store->values["OwnItm.damaged.2"], StoreWithReals::Value(8.0));
  // No StoreScope is used here, so the test takes its own store out again.
  engine::PlayerPrefs::SetStore(nullptr);
}
