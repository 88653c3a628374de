#pragma once
// The key-value store that keeps everything the game remembers between
// launches: 32-bit integers and strings by string key.

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What a key holds.
enum class PrefKind {
  Absent,
  Int,
  Text,
  /// A value of a kind the store never writes (a real, a blob, an integer beyond 32 bits, a null).
  Other,
};

/// The integer that `text` spells exactly ("808", "-5"; not "0808", "+5", " 5" or "5.0"), so
/// that reading text as a number loses nothing.
inline std::optional<int32_t> IntegerFromText(std::string_view text) {
  if (text.empty() || text == "-0") return std::nullopt;
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0') return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// A persistent map from string keys to 32-bit integers or strings.
///
/// A key holds one value of one kind; setting the other kind replaces it. Reading a key as the
/// kind it does not hold gives the default, except that text spelling an integer exactly reads
/// as that integer. Every Set is durable once it returns (outside a Transaction) when the disk
/// takes it; when it does not, the value is kept in memory and written at a later commit.
/// Flush additionally folds pending log pages into the main file.
class IPreferenceStore {
public:
  virtual ~IPreferenceStore() = default;

  /// True when a value of any kind is stored under `key`.
  virtual bool HasKey(std::string_view key) = 0;
  /// The kind of value under `key`.
  virtual PrefKind KindOf(std::string_view key) = 0;
  /// The integer under `key` (or the integer its text spells), else `defaultValue`.
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) = 0;
  /// Stores `value` under `key`, replacing any value of either kind.
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  /// The string under `key`, or `defaultValue` when absent or not a string.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
  /// Stores `value` under `key`, replacing any value of either kind.
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  /// Removes `key` and its value; nothing happens when it is absent.
  virtual void DeleteKey(std::string_view key) = 0;
  /// Makes everything written so far durable and compacts the on-disk form.
  virtual void Flush() = 0;
  /// Runs `body` so that all of its writes commit together or not at all. If `body` throws,
  /// none of its writes are kept and the exception propagates. A nested call commits with the
  /// outer one; if it throws, only its own writes are undone.
  virtual void Transaction(const std::function<void()>& body) = 0;
  /// True while values that were committed are held in memory only, because the disk refused
  /// them (full, read-only, gone); every later commit and Flush tries again.
  virtual bool HasUnsavedChanges() { return false; }
  /// Copies the value under `from` to `to` exactly as it is stored, of whatever kind (a real
  /// stays a real, a blob a blob); nothing happens when `from` is absent.
  virtual void CopyValue(std::string_view from, std::string_view to) {
    switch (KindOf(from)) {
    case PrefKind::Int:
      SetInt(to, GetInt(from));
      break;
    case PrefKind::Text:
      SetString(to, GetString(from));
      break;
    default:
      break;
    }
  }
  /// True when `a` and `b` hold the same value of the same kind (both absent counts as same).
  virtual bool SameValue(std::string_view a, std::string_view b) {
    const PrefKind kind = KindOf(a);
    if (kind != KindOf(b)) return false;
    if (kind == PrefKind::Int) return GetInt(a) == GetInt(b);
    if (kind == PrefKind::Text) return GetString(a) == GetString(b);
    return kind == PrefKind::Absent;
  }
  /// How many problems the player should be told about have happened in this session (the
  /// store was held by another program at start, its folder was removed while the game ran).
  virtual int NoticesRaised() { return 0; }
};

} // namespace engine
