#pragma once
// The key-value store that keeps everything the game remembers between
// launches: 32-bit integers and strings by string key.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// A persistent map from string keys to 32-bit integers or strings.
///
/// A key holds one value of one kind; setting the other kind replaces it. Reading a key as the
/// kind it does not hold gives the default. Every Set is durable once it returns (outside a
/// Transaction); Flush additionally folds pending log pages into the main file.
class IPreferenceStore {
public:
  virtual ~IPreferenceStore() = default;

  /// True when a value of either kind is stored under `key`.
  virtual bool HasKey(std::string_view key) = 0;
  /// The integer under `key`, or `defaultValue` when absent or not an integer.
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
};

} // namespace engine
