/*
 * Checks that engine::JsonDocument reads good text faithfully and answers bad text or wrong
 * questions without failing. Parse takes text and Load takes a path; both give a document whose ok
 * and error tell how it went, and root hands out the first JsonValue. From there, lookups by
 * position or name can be chained, because a missing step yields a null value rather than an
 * error. The conversions take a fallback that comes back when the value has another type or does
 * not fit. The last test ties the two types together: values must outlive a move of the document
 * they came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/JsonDocument.h"

using engine::JsonDocument;
using engine::JsonType;
using engine::JsonValue;

namespace {

// The fallbacks -1 and "?" appear in no row as real content, so finding one means the conversion
// was refused. Fractions are cut towards zero, 2.75 to 2 and -2.75 to -2; 1e3 converts to 1000 yet
// is not an integer by type; and the text "12" is not turned into a number.
TEST(JsonDocument, ScalarsAnswerWhatTheyAreAndFallBackOtherwise) {
  struct Case {
    const char* text;
    JsonType type;
    bool integer, isUnsigned;
    double number;      // asDouble(-1)
    int64_t integer64;  // asInt(-1)
    const char* string; // asString("?")
    bool boolean;       // asBool(false)
  };
  const std::vector<Case> cases = {
      {"null", JsonType::Null, false, false, -1, -1, "?", false},
      {"true", JsonType::Bool, false, false, -1, -1, "?", true},
      {"false", JsonType::Bool, false, false, -1, -1, "?", false},
      {"42", JsonType::Number, true, true, 42, 42, "?", false},
      {"-7", JsonType::Number, true, false, -7, -7, "?", false},
      {"2.75", JsonType::Number, false, false, 2.75, 2, "?", false},
      {"-2.75", JsonType::Number, false, false, -2.75, -2, "?", false},
      {"1e3", JsonType::Number, false, false, 1000, 1000, "?", false},
      {"18446744073709551615", JsonType::Number, true, true, 18446744073709551615.0, -1, "?",
       false},
      {"\"Tōkyō\\n\"", JsonType::String, false, false, -1, -1, "Tōkyō\n", false},
      {"\"12\"", JsonType::String, false, false, -1, -1, "12", false},
      {"  [ ]  ", JsonType::Array, false, false, -1, -1, "?", false},
      {"{}", JsonType::Object, false, false, -1, -1, "?", false},
  };
  for (const Case& c : cases) {
    JsonDocument doc = JsonDocument::Parse(c.text);
    ASSERT_TRUE(doc.ok()) << c.text << ": " << doc.error();
    JsonValue v = doc.root();
    EXPECT_EQ(v.type(), c.type) << c.text;
    EXPECT_EQ(v.isInteger(), c.integer) << c.text;
    EXPECT_EQ(v.isUnsigned(), c.isUnsigned) << c.text;
    EXPECT_DOUBLE_EQ(v.asDouble(-1), c.number) << c.text;
    EXPECT_EQ(v.asInt(-1), c.integer64) << c.text;
    EXPECT_EQ(v.asString("?"), c.string) << c.text;
    EXPECT_EQ(v.asBool(false), c.boolean) << c.text;
    // Holds for the containers too, since the two in the table are empty; lookups in them and in
    // scalars alike give null.
    EXPECT_EQ(v.size(), 0u) << c.text;
    EXPECT_TRUE(v[0].isNull() && v["x"].isNull()) << c.text;
  }
  // The largest 64-bit value is beyond asInt, which gave the fallback -1 above, but asUint has to
  // return it whole.
  EXPECT_EQ(JsonDocument::Parse("18446744073709551615").root().asUint(), UINT64_MAX);
}

TEST(JsonDocument, ContainersKeepDocumentOrderAndLookUpMembers) {
  JsonDocument doc = JsonDocument::Parse(R"({
    "name": "grounds", "list": [1, [2, 3], {"deep": true}, "four"],
    "nested": {"a": {"b": {"c": 5}}}, "twice": 1, "empty": {}, "twice": 2
  })");
  ASSERT_TRUE(doc.ok()) << doc.error();
  JsonValue root = doc.root();
  // Both members called "twice" are counted and keep their places, although a lookup by that name
  // finds the second.
  ASSERT_EQ(root.size(), 6u);
  std::vector<std::string> keys;
  for (size_t i = 0; i < root.size(); ++i) keys.emplace_back(root.key(i));
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "list", "nested", "twice", "empty", "twice"}));
  EXPECT_EQ(root[0].asString(), "grounds") << "members by position, in document order";
  EXPECT_EQ(root["twice"].asInt(), 2) << "a repeated name: the last one counts";

  JsonValue list = root["list"];
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].asInt(), 1);
  EXPECT_EQ(list[1][1].asInt(), 3);
  EXPECT_TRUE(list[2]["deep"].asBool());
  EXPECT_EQ(list[3].asString(), "four");
  // The list has four elements, so index 4 is the first one outside it.
  EXPECT_TRUE(list[4].isNull()) << "past the end";
  EXPECT_EQ(list.key(0), "") << "array elements have no names";
  std::vector<JsonType> types;
  for (JsonValue v : list) types.push_back(v.type());
  EXPECT_EQ(types, (std::vector<JsonType>{JsonType::Number, JsonType::Array, JsonType::Object,
                                          JsonType::String}));

  EXPECT_EQ(root["nested"]["a"]["b"]["c"].asInt(), 5);
  // The chain breaks at "x"; the two lookups after it work on a null value and the fallback comes
  // out at the end.
  EXPECT_EQ(root["nested"]["x"]["b"]["c"].asInt(-1), -1) << "a missing link reads as absent";
  EXPECT_EQ(root["name"]["a"][3].asString("none"), "none") << "indexing a scalar";
  EXPECT_TRUE(root.contains("empty"));
  EXPECT_FALSE(root.contains("Empty"));
  EXPECT_TRUE(root["empty"].isObject());
  EXPECT_TRUE(root["empty"].empty());
  EXPECT_FALSE(list.contains("0")) << "arrays have no members";
}

TEST(JsonDocument, BadTextNeverThrowsAndSaysWhy) {
  // The text with a zero byte is given its length, as it would otherwise end at that first byte
  // and repeat the empty case. The invalid string has 0xC3, which opens a two-byte character,
  // followed by a byte that cannot continue it. The 100000 open brackets would exhaust the stack
  // of a parser that recurses without a limit.
  const std::vector<std::string> bad = {
      "",
      "{",
      "[1, 2,",
      "{\"a\": 1} trailing",
      "{'a': 1}",
      "[1, 2] [3]",
      "{\"a\" 1}",
      std::string("\x00\xff\xfe garbage \x01", 14),
      "\"\xc3\x28\"", // invalid UTF-8 in a string
      std::string(100000, '['),
  };
  for (const std::string& text : bad) {
    // Declared outside the assertion because the checks after it need the result; messages quote
    // 20 characters, which keeps the long bracket text short.
    JsonDocument doc;
    ASSERT_NO_THROW(doc = JsonDocument::Parse(text)) << text.substr(0, 20);
    EXPECT_FALSE(doc.ok()) << text.substr(0, 20);
    EXPECT_FALSE(doc.error().empty()) << text.substr(0, 20);
    EXPECT_TRUE(doc.root().isNull()) << text.substr(0, 20);
  }
}

TEST(JsonDocument, LoadsFilesAndNamesTheOneItCannotRead) {
  JsonDocument doc = JsonDocument::Load(std::string(ZAVIK_SOURCE_DIR) + "/assets/grounds.json");
  ASSERT_TRUE(doc.ok()) << doc.error();
  EXPECT_GE(doc.root()["grounds"].size(), 1u);

  const std::string missing = std::string(ZAVIK_SOURCE_DIR) + "/assets/no-such-file.json";
  // A file that cannot be opened gives a document that is not ok, and its error has to contain the
  // full path asked for.
  JsonDocument none = JsonDocument::Load(missing);
  EXPECT_FALSE(none.ok());
  EXPECT_NE(none.error().find(missing), std::string::npos) << none.error();
}

// The values are taken before the move and read after it, so they must refer to storage that moves
// along with the contents, not to the JsonDocument object they came from.
TEST(JsonDocument, ValuesStayValidWhenTheDocumentMoves) {
  JsonDocument first = JsonDocument::Parse(R"({"k": "value", "n": [1, 2, 3]})");
  JsonValue k = first.root()["k"];
  JsonValue n = first.root()["n"];
  JsonDocument moved = std::move(first);
  EXPECT_EQ(k.asString(), "value");
  EXPECT_EQ(n[2].asInt(), 3);
  EXPECT_EQ(moved.root()["k"].asString(), "value");
}

} // namespace
