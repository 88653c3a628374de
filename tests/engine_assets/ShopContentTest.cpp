// The shop's catalogue as content: every article sells one existing ground once, at a price
// that makes sense, with a picture, a name in every language, and glyphs for all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/FontFile.h"

using nlohmann::json;

namespace {

// A path fixed when the test is built, so the assets are found whatever folder the test is started
// from.
const std::string kRoot = ZAVIK_SOURCE_DIR;
// These are both the file names under assets/l10n and the keys of Catalogues::terms.
const char* const kLangs[] = {"en", "ja", "zh"};
// The terms the shop screen shows besides the article names.
const char* const kShopTerms[] = {"Shop",  "ShopTitle", "Buy",      "Price",          "Free",
                                  "Owned", "Equip",     "Equipped", "ConfirmBuy",     "Coins",
                                  "Yes",   "No",        "Close",    "NotEnoughCoins", "Purchased"};

// A file that cannot be opened reads as an empty string; the callers turn that into a failed JSON
// check or a size of {0, 0}.
std::string Read(const std::string& rel) {
  std::ifstream in(kRoot + "/" + rel, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

json ReadJson(const std::string& rel) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value and the
  // failure can name the file.
  json j = json::parse(Read(rel), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << rel << " is not JSON";
  return j;
}

// Width and height from a PNG's header; {0, 0} when the file is missing or no PNG.
std::pair<int, int> PngSize(const std::string& rel) {
  const std::string data = Read(rel);
  // The 24 bytes are the 8-byte signature, 4 bytes of chunk length, 4 of chunk type, then width
  // and height with 4 each, which puts the two numbers at 16 and 20.
  if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    int v = 0;
    // The highest byte comes first: 00 00 00 80 gives 128. The cast matters because a plain char
    // of 0x80 may be negative and would spoil the bits already gathered.
    for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(data[at + k]);
    return v;
  };
  return {be32(16), be32(20)};
}

// Splits UTF-8 into code points. The bytes E9 87 91 announce three bytes and give 9 << 12 | 7 << 6
// | 0x11, which is U+91D1. A lead byte that fits none of the first three patterns is taken as four
// bytes long, so the text has to be valid, as strings from the JSON parser are.
std::vector<char32_t> Utf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Loads the files afresh for each test that makes one. The two documents are members with
// initialisers, so they are ready before the constructor body walks the grounds. A repeated ground
// id overwrites the earlier entry, which leaves the map smaller than the list; the first test
// compares the two sizes for that reason.
struct Catalogues {
  json grounds = ReadJson("assets/grounds.json");
  json shop = ReadJson("assets/shop.json");
  std::map<std::string, json> terms;
  std::map<int, json> groundById;
  Catalogues() {
    for (const char* l : kLangs) terms[l] = ReadJson(std::string("assets/l10n/") + l + ".json");
    for (const json& g : grounds["grounds"]) groundById[g["id"].get<int>()] = g;
  }
};

} // namespace

TEST(ShopContent, ArticlesSellEachGroundOnceWithTheFreeDefaultFirst) {
  Catalogues c;
  ASSERT_TRUE(c.shop["items"].is_array());
  const json& items = c.shop["items"];
  // Has to stop the test on failure, because the lines below read the first article without a
  // bounds check.
  ASSERT_GE(items.size(), 8u) << "at least eight grounds to buy";
  EXPECT_EQ(c.groundById.size(), c.grounds["grounds"].size()) << "ground ids given twice";
  EXPECT_EQ(items[0]["id"], 10001) << "the default ground opens the catalogue";
  EXPECT_EQ(items[0]["price"], 0) << "the default ground is free";

  // An insert reports false for a value already in the set, which is how repeated ids and grounds
  // are caught.
  std::set<int> ids, groundsSold;
  int previousPrice = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const json& it = items[i];
    const int id = it["id"].get<int>(), price = it["price"].get<int>();
    SCOPED_TRACE("article " + std::to_string(id));
    EXPECT_TRUE(ids.insert(id).second) << "id given twice";
    EXPECT_EQ(it["itemType"], 0) << "only grounds are sold";
    // For article 10003 the division gives 1 and the remainder gives ground 3.
    EXPECT_EQ(id / 10000, 1) << "ground articles are 10000 + ground id";
    EXPECT_TRUE(c.groundById.count(id % 10000)) << "names no ground";
    EXPECT_TRUE(groundsSold.insert(id % 10000).second) << "ground sold twice";
    EXPECT_GE(price, 0);
    if (i > 0) {
      EXPECT_GT(price, 0) << "only the default is free";
      // Equal neighbours are allowed; a price lower than the one before it is not.
      EXPECT_GE(price, previousPrice) << "the catalogue is shown cheapest first";
    }
    previousPrice = price;
  }
}

TEST(ShopContent, ArticlesShowTheirGroundsPictureAndName) {
  Catalogues c;
  for (const json& it : c.shop["items"]) {
    const int id = it["id"].get<int>();
    SCOPED_TRACE("article " + std::to_string(id));
    // Checked first because looking up an unknown id with [] would quietly add an empty ground to
    // the map.
    ASSERT_TRUE(c.groundById.count(id % 10000));
    const json& ground = c.groundById[id % 10000];
    const std::string term = "Ground/" + std::to_string(id % 10000);
    EXPECT_EQ(it["term"], term);
    EXPECT_EQ(ground["term"], term);
    EXPECT_EQ(it["icon"], ground["icon"]) << "the shop shows the ground's own picture";
    EXPECT_EQ(PngSize("assets/" + it["icon"].get<std::string>()), std::make_pair(128, 128))
        << it["icon"] << " is no 128x128 PNG";
    for (const char* l : kLangs) {
      // Stops the test when the term is missing, since reading a string from an absent entry would
      // throw on the next line.
      ASSERT_TRUE(c.terms[l].contains(term)) << term << " has no " << l << " text";
      EXPECT_FALSE(c.terms[l][term].get<std::string>().empty()) << term << " in " << l;
    }
    EXPECT_EQ(it["name"], c.terms["en"][term]) << "the catalogue's name is the English term";
  }
}

TEST(ShopContent, ShopTermsExistInEveryLanguageAndDiffer) {
  Catalogues c;
  for (const char* term : kShopTerms)
    for (const char* l : kLangs) {
      ASSERT_TRUE(c.terms[l].contains(term)) << term << " has no " << l << " text";
      EXPECT_FALSE(c.terms[l][term].get<std::string>().empty()) << term << " in " << l;
    }
  // Two articles with one name cannot be told apart on their cells.
  for (const char* l : kLangs) {
    // A fresh set for each language, as the same name may occur in two languages. A missing term
    // counts as an empty name, so two of them collide here.
    std::set<std::string> names;
    for (const json& it : c.shop["items"])
      EXPECT_TRUE(names.insert(c.terms[l].value(it["term"].get<std::string>(), "")).second)
          << it["term"] << " repeats a name in " << l;
  }
}

TEST(ShopContent, FontsHoldEveryCharacterTheShopShows) {
  Catalogues c;
  // One set for the three languages together, so each of the four fonts is asked for the Japanese
  // and the Chinese characters alike.
  std::set<char32_t> chars;
  for (const char* l : kLangs) {
    for (const char* term : kShopTerms)
      for (char32_t ch : Utf8(c.terms[l].value(term, ""))) chars.insert(ch);
    for (const json& it : c.shop["items"])
      for (char32_t ch : Utf8(c.terms[l].value(it["term"].get<std::string>(), "")))
        chars.insert(ch);
  }
  // Prices are numbers in the catalogue and appear in no term, so their digits are added by hand.
  for (int price = 0; price <= 9; ++price) chars.insert(U'0' + price);
  for (const char* name : {"NotoSansCJKjp-Regular.subset.otf", "NotoSansCJKjp-Bold.subset.otf",
                           "NotoSansCJKsc-Regular.subset.otf", "NotoSansCJKsc-Bold.subset.otf"}) {
    auto font = engine::FontFile::Load(kRoot + "/assets/fonts/" + name);
    // Ends the test if a font does not load, because the loop below calls through the pointer.
    ASSERT_TRUE(font) << name;
    for (char32_t ch : chars)
      EXPECT_TRUE(font->HasGlyph(ch)) << name << " lacks U+" << std::hex << static_cast<int>(ch);
  }
}
