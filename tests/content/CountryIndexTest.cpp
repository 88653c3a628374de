// The countries' index (countries/index.json), which a page builds its catalogue from while the
// shapes are still on their way: it must give every country the very entry its own file gives,
// or the collection lists and the book of a late country would not be the ones played later.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AssetFile.h"
#include "game/CountryAsset.h"
#include "game/CountryCatalogue.h"

namespace Zavik {
namespace {

// This root already includes /assets, which is what the catalogue's path functions are given.
const std::string kRoot = std::string(ZAVIK_SOURCE_DIR) + "/assets";

// Problems are reported with EXPECT and an empty list is returned, so a caller goes on to fail at
// its own check that a country was found.
std::vector<CountryModel> RealIndex() {
  std::string error;
  auto text = engine::ReadAssetFile(CountryCatalogue::IndexPath(kRoot));
  EXPECT_TRUE(text) << "no index";
  auto index = CountryCatalogue::ParseIndex(text.value_or(""), &error);
  EXPECT_TRUE(index) << error;
  return index.value_or(std::vector<CountryModel>{});
}

// The pointer refers into the caller's vector, which must outlive it and stay unchanged. Null
// means that the country is not listed.
const CountryModel* Find(const std::vector<CountryModel>& models, Constants::Country c) {
  for (const CountryModel& m : models)
    if (m.Country == c) return &m;
  return nullptr;
}

TEST(CountryIndex, GivesEveryCountryTheEntryItsOwnFileGives) {
  const std::vector<CountryModel> index = RealIndex();
  for (Constants::Country c : Constants::kAllCountries) {
    // Adds the country's name to each failure below, since most of those checks do not print it.
    SCOPED_TRACE(std::string(EnumName(c)));
    std::string error;
    auto asset = LoadCountryAsset(CountryCatalogue::AssetPath(kRoot, c), &error);
    ASSERT_TRUE(asset) << error;
    const CountryModel full = CountryCatalogue::ToModel(*asset);
    const CountryModel* listed = Find(index, c);
    ASSERT_NE(listed, nullptr) << "the index has no entry (run tools/make_country_index.py)";
    EXPECT_EQ(listed->IconPath(), full.IconPath());
    EXPECT_FLOAT_EQ(listed->TextPosZ, full.TextPosZ);
    // Must stop the test on a mismatch, because the loop indexes both lists by the same i.
    // Comparing by position also requires the same region order.
    ASSERT_EQ(listed->StateSettingList.size(), full.StateSettingList.size());
    for (size_t i = 0; i < full.StateSettingList.size(); ++i) {
      const StateSetting &a = listed->StateSettingList[i], &b = full.StateSettingList[i];
      EXPECT_EQ(a.Country, b.Country);
      EXPECT_EQ(a.Prefab, b.Prefab) << i;
      EXPECT_EQ(a.StateID, b.StateID);
      EXPECT_EQ(a.Sprite, b.Sprite);
    }
    // The shapes that arrive later are accepted for the entry the index gave.
    EXPECT_TRUE(CountryCatalogue::LoadShapes(kRoot, *listed, &error)) << error;
  }
}

// Each text is refused for the reason named beside it, from broken JSON through a wrong format
// name or version to faulty country entries. The error must be filled in as well, so that a
// refusal can be explained.
TEST(CountryIndex, MalformedIndexesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    const char* text;
  };
  for (
      const Case& c : {
          Case{"no JSON", "{\"format\": "},
          Case{"another file", R"({"format":"zavik-country","version":1,"countries":[]})"},
          Case{"a later version", R"({"format":"zavik-country-index","version":2,"countries":[]})"},
          Case{
              "no regions",
              R"({"format":"zavik-country-index","version":1,"countries":[{"country":"USA","countryId":0,"keys":[]}]})"},
          Case{
              "no value",
              R"({"format":"zavik-country-index","version":1,"countries":[{"country":"USA","keys":["A"]}]})"},
          Case{
              "an empty key",
              R"({"format":"zavik-country-index","version":1,"countries":[{"country":"USA","countryId":0,"keys":["A",""]}]})"},
      }) {
    std::string error;
    EXPECT_FALSE(CountryCatalogue::ParseIndex(c.text, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(CountryIndex, ShapesThatDoNotHoldTheListedRegionsAreRefused) {
  const std::vector<CountryModel> index = RealIndex();
  const CountryModel* brazil = Find(index, Constants::Country::Brazil);
  ASSERT_NE(brazil, nullptr);
  // Each copy departs from the real entry in one way: a region too few, one renamed region with
  // the count unchanged, or Brazil's regions under another country's name. A check of the count
  // alone would miss the second.
  CountryModel fewer = *brazil;
  fewer.StateSettingList.pop_back();
  CountryModel renamed = *brazil;
  renamed.StateSettingList[3].Prefab = "Atlantis";
  CountryModel other = *brazil;
  other.Country = Constants::Country::Austria; // Austria's file holds other regions
  for (const CountryModel* m : {&fewer, &renamed, &other}) {
    std::string error;
    // The index on disk is intact here. The refusal has to come from comparing the given entry
    // with the regions in the shape file.
    EXPECT_FALSE(CountryCatalogue::LoadShapes(kRoot, *m, &error));
    EXPECT_FALSE(error.empty());
  }
}

} // namespace
} // namespace Zavik
