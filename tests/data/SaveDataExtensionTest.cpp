// Stored integer lists: the exact bytes, the buffer growth, and safe decoding of any text.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "RecordingStore.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "engine/prefs/Base64.h"

using Zavik::Common::List;
using Bytes = std::vector<uint8_t>;

namespace {

// The record stream written out field by field from the format's table, independently of the
// code under test.
Bytes ExpectedStream(const std::vector<int32_t>& elements, int32_t capacity, int32_t version) {
  // The parts before the slots always take 204 bytes, each slot takes 4 and the end record 1. One
  // added element with a capacity of 4 therefore gives 204 + 16 + 1 = 221 bytes. The patch offsets
  // in the tests below depend on this layout.
  Bytes b;
  auto u8 = [&](uint8_t v) { b.push_back(v); };
  auto i32 = [&](int32_t v) {
    // Integers are written lowest byte first, whatever the byte order of the machine. The cast to
    // unsigned keeps the shift well defined for negative values.
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(v) >> (8 * k)));
  };
  auto str = [&](std::string_view s) {
    u8(uint8_t(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  };
  u8(0x00), i32(1), i32(-1), i32(1), i32(0);
  u8(0x04), i32(1);
  str("System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
  i32(3), str("_items"), str("_size"), str("_version");
  u8(7), u8(0), u8(0), u8(8), u8(8), u8(8);
  // The size field is the number of elements, not the number of slots, so the capacity must be at
  // least that number for the stream to be consistent.
  u8(0x09), i32(2), i32(int32_t(elements.size())), i32(version);
  u8(0x0F), i32(2), i32(capacity), u8(8);
  // Slots past the last element are written as zeros, as the code under test must do for its spare
  // capacity.
  for (int32_t i = 0; i < capacity; ++i) i32(i < int32_t(elements.size()) ? elements[i] : 0);
  u8(0x0B);
  return b;
}

// Pads with zeros up to the buffer size before encoding, because the whole buffer is stored and
// not just the used part. The size must not be below the stream's length, or the resize would cut
// off its end.
std::string Stored(Bytes stream, size_t bufferSize) {
  stream.resize(bufferSize, 0);
  return engine::Base64::Encode(stream);
}

// Adds the elements one at a time, so that the capacity grows in steps and the counter rises with
// each call. Five additions give 8 slots, whereas WithCount(5) would give exactly 5.
List<int32_t> Grown(int n, int first = 1) {
  List<int32_t> l;
  for (int i = 0; i < n; ++i) l.Add(first + i);
  return l;
}

} // namespace

TEST(SaveDataExtension, OneOwnedItemIsItsStreamZeroPaddedTo256BytesIn344Characters) {
  StoreScope scope;
  List<int32_t> owned;
  owned.Add(10001);
  SaveDataExtension::SaveList("OwnItm", owned);
  const std::string text = scope.store->GetString("OwnItm", "");
  // A single Add leaves a capacity of 4 and a counter of 1, and both are visible in the stored
  // bytes.
  const Bytes stream = ExpectedStream({10001}, 4, 1);
  ASSERT_EQ(stream.size(), 221u);
  EXPECT_EQ(text, Stored(stream, 256));
  EXPECT_EQ(text.size(), 344u);
  // The 35 padding bytes after the 221-byte stream encode as a run of the letter A. Since 256 is
  // one more than a multiple of three, the text ends in two equals signs.
  EXPECT_TRUE(text.ends_with("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==")) << text;
}

TEST(SaveDataExtension, BufferGrowthFollowsTheStreamSize) {
  struct Case {
    const char* name;
    List<int32_t> list;
    int32_t capacity;
    size_t buffer; // worked out by hand from the growth rule
  };
  // The buffer starts at 256 and doubles when full, unless one write needs more than that. With 77
  // slots it doubles to 512, is filled exactly, and the end byte doubles it to 1024. With 78 the
  // slots need 516, more than 512, so it becomes 516 and the end byte then doubles that to 1032.
  const std::vector<Case> cases = {
      {"empty list", List<int32_t>(), 0, 256},                // 205 bytes
      {"five added", Grown(5), 8, 256},                       // 237 bytes
      {"13 regions", List<int32_t>::WithCount(13), 13, 512},  // 257 bytes: end record overflows
      {"64 regions", List<int32_t>::WithCount(64), 64, 512},  // 461 bytes
      {"77 regions", List<int32_t>::WithCount(77), 77, 1024}, // slots end at 512 exactly
      {"78 regions", List<int32_t>::WithCount(78), 78, 1032}, // slots alone past 512: 516, x2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreScope scope;
    SaveDataExtension::SaveList("k", c.list);
    // The counter is taken from the list itself, because lists made by Add and by WithCount need
    // not have the same one.
    EXPECT_EQ(scope.store->GetString("k", ""),
              Stored(ExpectedStream(c.list.Items(), c.capacity, c.list.Version()), c.buffer));
  }
}

TEST(SaveDataExtension, LoadReturnsTheFirstSizeSlotsAndKeepsCapacityAndCounter) {
  StoreScope scope;
  EXPECT_EQ(SaveDataExtension::LoadList("absent").Count(), 0);
  EXPECT_TRUE(scope.store->ops.empty()); // a missing key writes nothing

  // An array of 6 slots holding 2 elements (+ junk in the unused slots).
  Bytes stream = ExpectedStream({5, -7, 99, 99, 0, 0}, 6, 41);
  // The helper wrote 6 here, one for each value passed in. Only the low byte of the little-endian
  // field needs changing, as the other three are already zero.
  stream[186] = 2; // _size
  scope.store->SetString("k", Stored(stream, 256));
  List<int32_t> loaded = SaveDataExtension::LoadList("k");
  EXPECT_EQ(loaded.Items(), (std::vector<int32_t>{5, -7}));
  EXPECT_EQ(loaded.Capacity(), 6);
  EXPECT_EQ(loaded.Version(), 41);

  List<int32_t> big = List<int32_t>::WithCount(47);
  // Touching the last and the first slot shows that neither end of the array is lost, and that a
  // negative value survives.
  big.Set(46, 1);
  big.Set(0, -1);
  SaveDataExtension::SaveList("round", big);
  const std::string first = scope.store->GetString("round", "");
  List<int32_t> back = SaveDataExtension::LoadList("round");
  EXPECT_EQ(back, big);
  SaveDataExtension::SaveList("round", back);
  // Identical text is possible only if the capacity and the counter were restored along with the
  // elements, since both are part of the stream.
  EXPECT_EQ(scope.store->GetString("round", ""), first); // same bytes again
  EXPECT_TRUE(scope.warnings.empty());
}

TEST(SaveDataExtension, UnreadableTextReadsAsAbsentAndIsKeptOnce) {
  const Bytes good = ExpectedStream({1, 2}, 4, 2);
  // Overwrites bytes in place, so the length stays 221. Offset 17 is the record after the header,
  // 22 the length of the class name, 23 to 148 the name, 186 the size field, 195 the array's id,
  // 199 its length, 203 its element type and 204 the first slot.
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    Bytes b = good;
    std::memcpy(b.data() + at, bytes.data(), bytes.size());
    return engine::Base64::Encode(b);
  };
  // Keeps only the first n bytes: 60 ends inside the class name, 210 inside the second slot, and
  // size - 1 drops just the end record.
  auto cut = [&](size_t n) {
    return engine::Base64::Encode(Bytes(good.begin(), good.begin() + n));
  };
  const std::pair<const char*, std::string> cases[] = {
      {"not Base64", "not base64 at all!"},
      {"empty text", ""},
      {"truncated in the class name", cut(60)},
      {"truncated in the slots", cut(210)},
      {"no end record", cut(good.size() - 1)},
      {"unknown record", patched(17, {0x05})},
      {"wrong class name", patched(60, {'X'})},
      {"class name length beyond the data", patched(22, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
      {"_size larger than the array", patched(186, {5, 0, 0, 0})},
      {"negative _size", patched(186, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"array length 2^31", patched(199, {0, 0, 0, 0x80})},
      {"array length 2^31-1", patched(199, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"array id mismatch", patched(195, {3, 0, 0, 0})},
      {"element type not Int32", patched(203, {9})},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    StoreScope scope;
    scope.store->SetString("Zukan", text);
    EXPECT_EQ(SaveDataExtension::LoadList("Zukan").Count(), 0);
    // The fallback text tells an empty copy from a missing one, which matters for the empty text
    // case.
    EXPECT_EQ(scope.store->GetString("Zukan.damaged", "<none>"), text);
    // Stops here on a mismatch, because the next check indexes the first warning.
    ASSERT_EQ(scope.warnings.size(), 1u);
    EXPECT_NE(scope.warnings[0].find("Zukan.damaged"), std::string::npos);

    // Loading again and then overwriting keep the one copy.
    SaveDataExtension::LoadList("Zukan");
    SaveDataExtension::SaveList("Zukan", Grown(1));
    EXPECT_EQ(
        std::count(scope.store->ops.begin(), scope.store->ops.end(), "SetString Zukan.damaged"), 1);
    // Keeping the damaged copy does not block the key: the list saved over it loads normally.
    EXPECT_EQ(SaveDataExtension::LoadList("Zukan").Count(), 1);
  }
}

TEST(SaveDataExtension, OverwritingUnreadTextStillKeepsItAndLaterDamageGetsItsOwnCopy) {
  StoreScope scope;
  scope.store->SetString("OwnItm", "first damage");
  // Saving has to inspect the old text itself, since no load has had the chance to copy it.
  SaveDataExtension::SaveList("OwnItm", Grown(1)); // never loaded before being overwritten
  EXPECT_EQ(scope.store->GetString("OwnItm.damaged", ""), "first damage");
  scope.store->SetString("OwnItm", "second damage");
  SaveDataExtension::LoadList("OwnItm");
  EXPECT_EQ(scope.store->GetString("OwnItm.damaged", ""), "first damage");
  // A copy is not replaced by different damage; the next one gets a numbered key, starting at 2.
  EXPECT_EQ(scope.store->GetString("OwnItm.damaged.2", ""), "second damage");
}

TEST(SaveDataExtension, RandomCorruptionNeverCrashesOrMisreads) {
  StoreScope scope;
  engine::Log::SetConsoleLevel(engine::LogLevel::Error); // thousands of expected warnings
  // The fixed seed makes each run produce the same corruptions, so a failure can be repeated.
  std::mt19937 rng(1234);
  const Bytes good = ExpectedStream({10001, 10002, 10003}, 4, 3);
  for (int i = 0; i < 3000; ++i) {
    Bytes b = good;
    b.resize(256, 0);
    const int flips = 1 + int(rng() % 4);
    // Only the first 205 bytes are hit, meaning the structure and the first byte of slot 0.
    // Changes to other element bytes would still decode and test little.
    for (int f = 0; f < flips; ++f) b[rng() % 205] = uint8_t(rng());
    // About one stream in four is also cut to a random length, which may be zero.
    if (rng() % 4 == 0) b.resize(rng() % b.size());
    scope.store->SetString("k", engine::Base64::Encode(b));
    List<int32_t> l = SaveDataExtension::LoadList("k");
    // The untouched stream has 4 slots; a rejected one reads as an empty list and passes too.
    EXPECT_LE(l.Count(), 4);
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Info);
  // The copies of damaged text stay bounded however often new damage is found.
  EXPECT_TRUE(scope.store->HasKey("k.damaged.8"));
  // The unnumbered copy counts as the first, so numbers 2 to 8 make eight copies in all.
  EXPECT_FALSE(scope.store->HasKey("k.damaged.9"));
}

TEST(SaveDataExtension, DictionariesRoundTripAndMissingIsEmpty) {
  StoreScope scope;
  EXPECT_TRUE(SaveDataExtension::LoadDict("d").empty());
  // Covers a negative key, zeros and the lowest 32-bit integer. That value is written as a
  // subtraction because 2147483648 does not fit an int literal.
  const std::map<int32_t, int32_t> dict = {{-5, 1}, {0, 0}, {7, -2147483647 - 1}, {10001, 3}};
  SaveDataExtension::SaveDict("d", dict);
  EXPECT_EQ(SaveDataExtension::LoadDict("d"), dict);
  SaveDataExtension::SaveDict("e", {});
  EXPECT_TRUE(SaveDataExtension::LoadDict("e").empty());
  // An empty dictionary is still stored, although it loads the same as a missing key.
  EXPECT_TRUE(scope.store->HasKey("e"));

  // Duplicate keys and a count beyond the data are damage, kept like a list's.
  const Bytes dup = {1, 2, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0};
  // The bytes declare two pairs, 1 to 9 and 1 to 8. The whole dictionary is rejected instead of
  // one of the pairs being chosen.
  scope.store->SetString("d", engine::Base64::Encode(dup));
  EXPECT_TRUE(SaveDataExtension::LoadDict("d").empty());
  const Bytes longCount = {1, 0xFF, 0xFF, 0xFF, 0x7F};
  // The count claims 2147483647 pairs with no bytes following it, so it has to be checked against
  // the data that is left.
  scope.store->SetString("f", engine::Base64::Encode(longCount));
  EXPECT_TRUE(SaveDataExtension::LoadDict("f").empty());
  EXPECT_TRUE(scope.store->HasKey("d.damaged"));
  EXPECT_TRUE(scope.store->HasKey("f.damaged"));
}

TEST(SaveDataKeys, PerCountryKeysUseTheEnumeratorName) {
  namespace Constants = Zavik::Constants;
  using Zavik::SaveDataKeys;
  EXPECT_EQ(SaveDataKeys::GetCollectionKey(Constants::Country::USA), "Zukan");
  EXPECT_EQ(SaveDataKeys::GetCollectionKey(Constants::Country::Japan), "Zukan_Japan");
  EXPECT_EQ(SaveDataKeys::GetCollectionKey(Constants::Country::China), "Zukan_China");
  EXPECT_EQ(SaveDataKeys::GetScoreKey(Constants::Country::USA), "BEST_COUNT_SCORE");
  EXPECT_EQ(SaveDataKeys::GetScoreKey(Constants::Country::Japan), "BEST_COUNT_SCORE_Japan");
  EXPECT_EQ(SaveDataKeys::GetScoreKey(Constants::Country::China), "BEST_COUNT_SCORE_China");
  // The name exists for USA too, so its keys without a suffix are a special case and not a result
  // of an empty name.
  EXPECT_EQ(Zavik::EnumName(Constants::Country::USA), "USA");
  // Countries added later follow the same pattern with their enumerator names.
  EXPECT_EQ(SaveDataKeys::GetCollectionKey(Constants::Country::Germany), "Zukan_Germany");
  // The suffix is the enumerator's exact spelling, so renaming an enumerator would change the key
  // and leave the stored score behind.
  EXPECT_EQ(SaveDataKeys::GetScoreKey(Constants::Country::SouthKorea),
            "BEST_COUNT_SCORE_SouthKorea");
  EXPECT_EQ(SaveDataKeys::GetScoreKey(Constants::Country::Austria), "BEST_COUNT_SCORE_Austria");
}
