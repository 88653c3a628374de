#pragma once
// SaveDataExtension: lists (and dictionaries) of integers stored as one
// string in the preference store.
//
// A list is the Base64 text of its .NET Remoting Binary Format record stream
// (a System.Collections.Generic.List`1[System.Int32]), written into a buffer
// that starts empty and grows to max(needed, 256, 2 × its size), and encoded
// whole, zero tail included. The bytes are fixed so that stored profiles and
// collections keep reading the same on every build.
//
// Decoding trusts nothing: text that is not canonical Base64, a stream that
// is truncated, has unknown records, another class, "_size" beyond the array
// or an array longer than the text reads as absent. Before it is ever
// overwritten, such text is copied to "<key>.damaged" and a warning is
// logged, so no player data is destroyed silently. Later damage with other
// text goes to "<key>.damaged.2" .. ".8"; beyond that only the warning stays.
// A value of another kind found under a list key is copied aside as it is
// (an integer as that integer, a real as that real).
//
// Every list has a bound on its slots, given by what the game can need (the
// collection: four times the country's regions). A longer list is damaged:
// text longer than such a list could take is refused before it is decoded,
// so that no stored value can stall the game.
//
// Integers of the game go through LoadInt and SaveInt: text that spells an
// integer exactly reads as it; other text under an integer key is copied
// aside the same way before anything overwrites it. (Values of kinds the game
// never writes, reals and blobs, the store itself copies aside.)
//
// A dictionary (int -> int; no stored value of the game is one) is the
// Base64 text of: format byte 1, the entry count (int32), then each key and
// value (int32 each), keys in ascending order, all little-endian. A missing
// key reads as an empty dictionary.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/List.h"

class SaveDataExtension {
public:
  SaveDataExtension() = delete;

  /// The most slots a stored list may have unless its caller names a bound of its own.
  static constexpr int32_t kMaxListSlots = 1 << 16;

  /// Stores `list` under `key` (no flush). A value there that is not a list of at most
  /// `maxSlots` slots is kept aside first.
  static void SaveList(std::string_view key, const Zavik::Common::List<int32_t>& list,
                       int32_t maxSlots = kMaxListSlots);
  /// The list under `key`; an empty list when the key is absent or its value cannot be read,
  /// or has more than `maxSlots` slots (then kept aside, unread when its text is too long).
  static Zavik::Common::List<int32_t> LoadList(std::string_view key,
                                               int32_t maxSlots = kMaxListSlots);
  /// The longest stored text a list of `maxSlots` slots can take.
  static size_t MaxListText(int32_t maxSlots);
  /// Stores `dict` under `key` (no flush).
  static void SaveDict(std::string_view key, const std::map<int32_t, int32_t>& dict);
  /// The dictionary under `key`; empty when absent or unreadable.
  static std::map<int32_t, int32_t> LoadDict(std::string_view key);
  /// The integer under `key`, or the integer its text spells exactly; else `defaultValue`, and
  /// text that is no integer is kept under "<key>.damaged".
  static int32_t LoadInt(std::string_view key, int32_t defaultValue);
  /// Stores `value` under `key` (no flush), first keeping any text there that is no integer.
  static void SaveInt(std::string_view key, int32_t value);

private:
  /// The longest stored text read as a dictionary (no stored value of the game is one).
  static constexpr size_t kMaxDictText = size_t(1) << 20;

  static std::string Serialize(const Zavik::Common::List<int32_t>& list);
  /// The list, or nothing (and the reason) when the bytes are not a stored int list.
  static std::optional<Zavik::Common::List<int32_t>> Deserialize(std::span<const uint8_t> bytes,
                                                                 std::string& reason);
  /// The list, or nothing (and the reason) when it is no stored int list of at most `maxSlots`.
  static std::optional<Zavik::Common::List<int32_t>>
  DecodeBounded(std::span<const uint8_t> bytes, int32_t maxSlots, std::string& reason);
  static std::string SerializeDict(const std::map<int32_t, int32_t>& dict);
  static std::optional<std::map<int32_t, int32_t>> DeserializeDict(std::span<const uint8_t> bytes,
                                                                   std::string& reason);
  /// Copies the unreadable value of `key` once to "<key>.damaged" (or the next free numbered
  /// copy), keeping its kind, and logs why.
  static void KeepDamaged(std::string_view key, const std::string& reason);
  /// Keeps the current value of `key` aside if it is text that spells no integer.
  static void GuardInt(std::string_view key);
  /// Keeps the current value of `key` aside if it is present but unreadable by `readable`, or
  /// text longer than `maxText`.
  template <class Decode>
  static void GuardBeforeOverwrite(std::string_view key, Decode readable, size_t maxText);
};
