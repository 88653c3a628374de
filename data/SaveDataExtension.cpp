/*
 * Moves integer lists, dictionaries and single integers between memory and the preference store,
 * setting aside values it cannot read. Lists and dictionaries, on save as well as on load, pass
 * through GuardBeforeOverwrite, which checks the stored kind, the text length, the Base64 and then
 * the caller's decoder, and hands the value to KeepDamaged at the first failure. A load captures
 * its result inside that decoder, while a save decodes the old value only to judge it.
 * GrowingBuffer builds the byte streams and Reader takes them apart. The guard must run before the
 * write, because the write replaces the value it may have to copy.
 */
#include "data/SaveDataExtension.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Base64.h"
#include "engine/prefs/PlayerPrefs.h"

using Zavik::Common::List;

namespace {

// Deserialize compares this name as a whole, so changing a single character makes every list
// already stored read as damaged. Its 126 characters also count towards the 205 fixed bytes in
// MaxListText.
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr uint8_t kSerializedStreamHeader = 0x00;
constexpr uint8_t kSystemClassWithMembersAndTypes = 0x04;
constexpr uint8_t kMemberReference = 0x09;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr uint8_t kArraySinglePrimitive = 0x0F;
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kBinaryTypePrimitiveArray = 7;
constexpr uint8_t kPrimitiveInt32 = 8;
// The list is object 1 and its array is object 2; the array's id appears both in the member
// reference and in the array record, which is how the two are tied together.
constexpr int32_t kRootId = 1;
constexpr int32_t kArrayId = 2;
constexpr uint8_t kDictFormat = 1;

/// A byte buffer that grows as a .NET MemoryStream does: to the largest of the size needed,
/// 256 bytes and twice its size. The stored text encodes the whole buffer, so the growth rule
/// is part of the format.
class GrowingBuffer {
public:
  // The size of bytes_ acts as the stream's capacity and pos_ as its length. The first byte
  // written makes the buffer 256 bytes; writing byte 257 on its own makes it 512.
  void Write(const void* data, size_t n) {
    if (n == 0) return; // an empty list's slots: nothing to grow for or copy
    const size_t need = pos_ + n;
    if (need > bytes_.size()) bytes_.resize(std::max({need, size_t(256), bytes_.size() * 2}));
    std::memcpy(bytes_.data() + pos_, data, n);
    pos_ = need;
  }
  void U8(uint8_t v) { Write(&v, 1); }
  // Shifting an unsigned copy gives little-endian bytes on any host and keeps negative values well
  // defined: -1 becomes FF FF FF FF.
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    Write(b, 4);
  }
  /// A length-prefixed string with a 7-bit encoded length.
  void Str(std::string_view s) {
    uint8_t prefix[5];
    size_t n = 0;
    // Seven bits go out per byte, lowest first, with the high bit set while more follow: 126 takes
    // the single byte 7E, 300 takes AC 02.
    for (size_t len = s.size();; len >>= 7) {
      prefix[n++] = static_cast<uint8_t>((len & 0x7f) | (len >= 0x80 ? 0x80 : 0));
      if (len < 0x80) break;
    }
    Write(prefix, n);
    Write(s.data(), s.size());
  }
  /// The whole buffer, including the zero bytes after the last write.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

/// Bounds-checked little-endian reads; once a read fails every later read fails too.
class Reader {
public:
  // Only a view is kept, so the bytes must outlive the reader and whatever Str and Take return.
  explicit Reader(std::span<const uint8_t> b) : b_(b) {}
  bool ok() const { return ok_; }
  size_t remaining() const { return ok_ ? b_.size() - pos_ : 0; }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return b_[pos_++];
  }
  int32_t I32() {
    if (!Need(4)) return 0;
    uint32_t u = uint32_t(b_[pos_]) | uint32_t(b_[pos_ + 1]) << 8 | uint32_t(b_[pos_ + 2]) << 16 |
                 uint32_t(b_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  /// A 7-bit length-prefixed string (at most five prefix bytes, never past the end).
  std::string_view Str() {
    size_t len = 0;
    for (int shift = 0;; shift += 7) {
      // A fifth prefix byte is read at shift 28; if it still asks for another, the prefix is
      // refused.
      if (shift > 28) return Fail();
      uint8_t b = U8();
      if (!ok_) return {};
      len |= size_t(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    if (!Need(len)) return {};
    std::string_view s(reinterpret_cast<const char*>(b_.data() + pos_), len);
    pos_ += len;
    return s;
  }
  /// Whether `v` was read and equals `expected`.
  template <class T> bool Expect(T v, T expected) {
    // Returning ok_ rather than the comparison matters because a failed read yields 0: on empty
    // input U8 gives 0, which equals the expected stream header, yet the result is still false.
    if (v != expected) ok_ = false;
    return ok_;
  }
  const uint8_t* Take(size_t n) {
    if (!Need(n)) return nullptr;
    const uint8_t* p = b_.data() + pos_;
    pos_ += n;
    return p;
  }

private:
  bool Need(size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap, whereas testing pos_ + n could
    // overflow for a huge n.
    if (ok_ && n <= b_.size() - pos_) return true;
    ok_ = false;
    return false;
  }
  std::string_view Fail() {
    ok_ = false;
    return {};
  }
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
  bool ok_ = true;
};

int32_t ReadLE(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                              uint32_t(p[3]) << 24);
}

} // namespace

// Writes a header, a class record with the member names, types and values, then the array as a
// record of its own. Everything except the slots takes 205 bytes, the end byte included.
std::string SaveDataExtension::Serialize(const List<int32_t>& list) {
  GrowingBuffer out;
  out.U8(kSerializedStreamHeader);
  out.I32(kRootId);
  out.I32(-1); // header id
  out.I32(1);  // major version
  out.I32(0);  // minor version
  out.U8(kSystemClassWithMembersAndTypes);
  out.I32(kRootId);
  out.Str(kListClass);
  // Three members follow. The order of their names fixes the order of the types and of the values
  // further down.
  out.I32(3);
  out.Str("_items");
  out.Str("_size");
  out.Str("_version");
  for (uint8_t t : {kBinaryTypePrimitiveArray, kBinaryTypePrimitive, kBinaryTypePrimitive})
    out.U8(t);
  // One entry per member: the element type of _items, then the types of _size and _version.
  for (int i = 0; i < 3; ++i) out.U8(kPrimitiveInt32);
  out.U8(kMemberReference);
  out.I32(kArrayId);
  out.I32(list.Count());
  out.I32(list.Version());
  out.U8(kArraySinglePrimitive);
  out.I32(kArrayId);
  // Unused capacity is stored too, as zero slots, so a list with 3 items and 4 slots writes 16
  // bytes of slots and a _size of 3.
  const int32_t capacity = std::max(list.Capacity(), list.Count());
  out.I32(capacity);
  out.U8(kPrimitiveInt32);
  // The element slots go in one write: the buffer growth depends on it.
  std::vector<uint8_t> slots(static_cast<size_t>(capacity) * 4, 0);
  for (int32_t i = 0; i < list.Count(); ++i) {
    const auto u = static_cast<uint32_t>(list[i]);
    for (int k = 0; k < 4; ++k) slots[size_t(i) * 4 + k] = static_cast<uint8_t>(u >> (8 * k));
  }
  // With 100 slots this write needs 604 bytes, more than twice 256, so the buffer becomes exactly
  // 604 and the end byte doubles it to 1208. Slot by slot it would have stopped at 1024 and given
  // a different text.
  out.Write(slots.data(), slots.size());
  out.U8(kMessageEnd);
  return engine::Base64::Encode(out.bytes());
}

// Reads the fields in the order Serialize writes them and stops at the first mismatch. The root,
// header and object ids are read only to step over them, and bytes after the end record are not
// examined, because a stored buffer normally has a zero tail.
std::optional<List<int32_t>> SaveDataExtension::Deserialize(std::span<const uint8_t> bytes,
                                                            std::string& reason) {
  Reader in(bytes);
  auto fail = [&](const char* why) {
    reason = why;
    return std::nullopt;
  };
  if (!in.Expect(in.U8(), kSerializedStreamHeader)) return fail("no serialization header");
  in.I32(); // root id
  in.I32(); // header id
  if (!in.Expect(in.I32(), 1) || !in.Expect(in.I32(), 0)) return fail("unknown format version");
  if (!in.Expect(in.U8(), kSystemClassWithMembersAndTypes)) return fail("unknown record");
  in.I32(); // object id
  if (!in.Expect(in.Str(), kListClass)) return fail("not a list of 32-bit integers");
  if (!in.Expect(in.I32(), 3)) return fail("unexpected members");
  for (std::string_view name : {"_items", "_size", "_version"})
    if (!in.Expect(in.Str(), name)) return fail("unexpected members");
  for (uint8_t t : {kBinaryTypePrimitiveArray, kBinaryTypePrimitive, kBinaryTypePrimitive})
    if (!in.Expect(in.U8(), t)) return fail("unexpected member types");
  for (int i = 0; i < 3; ++i)
    if (!in.Expect(in.U8(), kPrimitiveInt32)) return fail("unexpected member types");
  if (!in.Expect(in.U8(), kMemberReference)) return fail("unknown record");
  const int32_t itemsRef = in.I32();
  const int32_t size = in.I32();
  const int32_t version = in.I32();
  if (!in.Expect(in.U8(), kArraySinglePrimitive)) return fail("unknown record");
  if (!in.Expect(in.I32(), itemsRef)) return fail("array record does not match its reference");
  const int32_t length = in.I32();
  if (!in.Expect(in.U8(), kPrimitiveInt32)) return fail("array is not of 32-bit integers");
  if (!in.ok()) return fail("truncated");
  // Checked against the bytes actually present before anything is allocated.
  if (length < 0 || size_t(length) > in.remaining() / 4) return fail("array longer than the data");
  // Together with the check on length, this keeps the copy loop inside the slots: _size may be
  // smaller than the array but never larger.
  if (size < 0 || size > length) return fail("_size outside the array");
  const uint8_t* slots = in.Take(size_t(length) * 4);
  if (!in.Expect(in.U8(), kMessageEnd)) return fail("no end record");
  std::vector<int32_t> items(static_cast<size_t>(size));
  for (int32_t i = 0; i < size; ++i) items[size_t(i)] = ReadLE(slots + size_t(i) * 4);
  // The array length and version go along with the items because Serialize writes both; without
  // them, saving a loaded list could give another text.
  return List<int32_t>::Restore(std::move(items), length, version);
}

// Keys come out ascending because std::map iterates that way, and DeserializeDict insists on that
// order. Two entries take 5 + 2 * 8 = 21 bytes, or 28 characters.
std::string SaveDataExtension::SerializeDict(const std::map<int32_t, int32_t>& dict) {
  GrowingBuffer out;
  out.U8(kDictFormat);
  out.I32(static_cast<int32_t>(dict.size()));
  for (auto [k, v] : dict) {
    out.I32(k);
    out.I32(v);
  }
  // Only the bytes written: this format has no tail to carry.
  const auto& b = out.bytes();
  return engine::Base64::Encode(std::span(b.data(), 5 + dict.size() * 8));
}

std::optional<std::map<int32_t, int32_t>>
SaveDataExtension::DeserializeDict(std::span<const uint8_t> bytes, std::string& reason) {
  Reader in(bytes);
  if (!in.Expect(in.U8(), kDictFormat)) {
    reason = "unknown dictionary format";
    return std::nullopt;
  }
  const int32_t count = in.I32();
  // The size must match exactly, so neither a cut nor a tail is accepted, and the reads in the
  // loop below cannot fail. A count of 2 needs 16 bytes after it.
  if (!in.ok() || count < 0 || in.remaining() != size_t(count) * 8) {
    reason = "entry count does not match the data";
    return std::nullopt;
  }
  std::map<int32_t, int32_t> dict;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t k = in.I32();
    const int32_t v = in.I32();
    // A repeated key is refused as well as a descending one, so no entry can silently replace
    // another.
    if (!dict.empty() && k <= dict.rbegin()->first) {
      reason = "keys out of order";
      return std::nullopt;
    }
    dict.emplace_hint(dict.end(), k, v);
  }
  return dict;
}

void SaveDataExtension::KeepDamaged(std::string_view key, const std::string& reason) {
  // Never overwrite an earlier copy that differs: take the next free "<key>.damaged.<n>", up
  // to a bound, so that a store fed garbage over and over cannot grow without end. The copy is
  // the stored value itself, of its own kind (a real stays a real, text stays text).
  constexpr int kMaxCopies = 8;
  using engine::PlayerPrefs;
  using engine::PrefKind;
  engine::IPreferenceStore& store = PlayerPrefs::Store();
  const PrefKind kind = store.KindOf(key);
  const std::string what =
      "Stored value '" + std::string(key) + "' cannot be read (" + reason + "); treated as absent";
  const char* copied = kind == PrefKind::Text  ? ", its text copied to '"
                       : kind == PrefKind::Int ? ", the number copied unchanged to '"
                                               : ", the value copied unchanged to '";
  const std::string base = std::string(key) + ".damaged";
  // Names are tried in order: "<key>.damaged", then ".damaged.2" up to ".damaged.8". An equal copy
  // met before a free name ends the search, so reading the same damaged value repeatedly uses one
  // name. The value under `key` itself stays as it is.
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string target = n == 1 ? base : base + "." + std::to_string(n);
    if (!store.HasKey(target)) {
      store.CopyValue(key, target);
      engine::Log::Warning(what + copied + target + "'");
      return;
    }
    if (store.SameValue(key, target)) {
      engine::Log::Warning(what + ", it is kept under '" + target + "'");
      return;
    }
  }
  engine::Log::Warning(what + "; " + std::to_string(kMaxCopies) +
                       " damaged copies are kept already, this value is not copied");
}

template <class Decode>
void SaveDataExtension::GuardBeforeOverwrite(std::string_view key, Decode readable,
                                             size_t maxText) {
  switch (engine::PlayerPrefs::Store().KindOf(key)) {
  case engine::PrefKind::Absent:
  case engine::PrefKind::Other: // the store keeps values of foreign kinds aside itself
    return;
  case engine::PrefKind::Int:
    KeepDamaged(key, "an integer, not text");
    return;
  case engine::PrefKind::Text:
    break;
  }
  const std::string raw = engine::PlayerPrefs::GetString(key);
  // Text longer than any list the caller can need is refused unread: decoding a hundred
  // megabytes would stall the frame, and the list could not be of use anyway.
  if (raw.size() > maxText) {
    KeepDamaged(key, std::to_string(raw.size()) +
                         " characters, more than a list the game "
                         "needs can take (" +
                         std::to_string(maxText) + ")");
    return;
  }
  // This reason stands only if decoding the Base64 fails; otherwise `readable` replaces it when it
  // refuses the bytes.
  std::string reason = "not Base64";
  if (auto bytes = engine::Base64::Decode(raw))
    if (readable(*bytes, reason)) return;
  KeepDamaged(key, reason);
}

size_t SaveDataExtension::MaxListText(int32_t maxSlots) {
  // The stream of `maxSlots` slots, in a buffer grown to at most twice the stream or 256
  // bytes, as Base64.
  const size_t stream = 205 + 4 * size_t(std::max(maxSlots, 0));
  // The buffer grows only when the need exceeds its size, so doubling gives less than twice the
  // need. For 100 slots: stream 605, buffer at most 1210, text at most 1616 characters.
  const size_t buffer = std::max<size_t>(2 * stream, 256);
  return 4 * ((buffer + 2) / 3);
}

std::optional<List<int32_t>> SaveDataExtension::DecodeBounded(std::span<const uint8_t> bytes,
                                                              int32_t maxSlots,
                                                              std::string& reason) {
  auto list = Deserialize(bytes, reason);
  // The bound applies to the slots, not the items: a list of 2 items in an oversized array is
  // refused too.
  if (list && list->Capacity() > maxSlots) {
    reason = std::to_string(list->Capacity()) + " slots, more than the " +
             std::to_string(maxSlots) + " the game can need";
    return std::nullopt;
  }
  return list;
}

void SaveDataExtension::SaveList(std::string_view key, const List<int32_t>& list,
                                 int32_t maxSlots) {
  GuardBeforeOverwrite(
      key,
      [&](std::span<const uint8_t> b, std::string& why) {
        return DecodeBounded(b, maxSlots, why).has_value();
      },
      MaxListText(maxSlots));
  engine::PlayerPrefs::SetString(key, Serialize(list));
}

List<int32_t> SaveDataExtension::LoadList(std::string_view key, int32_t maxSlots) {
  std::optional<List<int32_t>> list;
  GuardBeforeOverwrite(
      key,
      [&](std::span<const uint8_t> b, std::string& why) {
        // Assigning the outer variable saves a second decode. If the guard stops before calling
        // this, or the decode fails, `list` stays empty and the caller gets a new empty list.
        list = DecodeBounded(b, maxSlots, why);
        return list.has_value();
      },
      MaxListText(maxSlots));
  return list ? std::move(*list) : List<int32_t>();
}

void SaveDataExtension::SaveDict(std::string_view key, const std::map<int32_t, int32_t>& dict) {
  GuardBeforeOverwrite(
      key,
      [](std::span<const uint8_t> b, std::string& why) {
        return DeserializeDict(b, why).has_value();
      },
      kMaxDictText);
  engine::PlayerPrefs::SetString(key, SerializeDict(dict));
}

std::map<int32_t, int32_t> SaveDataExtension::LoadDict(std::string_view key) {
  std::optional<std::map<int32_t, int32_t>> dict;
  GuardBeforeOverwrite(
      key,
      [&](std::span<const uint8_t> b, std::string& why) {
        dict = DeserializeDict(b, why);
        return dict.has_value();
      },
      kMaxDictText);
  return dict ? std::move(*dict) : std::map<int32_t, int32_t>();
}

// Only text is examined here; an absent key or a value of another kind returns at once.
void SaveDataExtension::GuardInt(std::string_view key) {
  if (engine::PlayerPrefs::Store().KindOf(key) != engine::PrefKind::Text) return;
  if (!engine::IntegerFromText(engine::PlayerPrefs::GetString(key)))
    KeepDamaged(key, "text that is not an integer");
}

int32_t SaveDataExtension::LoadInt(std::string_view key, int32_t defaultValue) {
  // The guard only keeps a copy; it changes neither the stored value nor the result, which is
  // whatever GetInt reads.
  GuardInt(key);
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void SaveDataExtension::SaveInt(std::string_view key, int32_t value) {
  // Must come before SetInt, which replaces the text that the guard may need to copy.
  GuardInt(key);
  engine::PlayerPrefs::SetInt(key, value);
}
