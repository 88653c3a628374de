#pragma once
// PlayerPrefs: the process-wide preference store the game reads and writes.
// The app installs the store it opened in the data folder; until then (and in
// tests that install nothing) a store in memory stands in, so a stray read at
// start-up never crashes.

#include <memory>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

/// Static access to the current preference store. Main thread only.
class PlayerPrefs {
public:
  PlayerPrefs() = delete;

  /// Makes `store` the current store (nullptr restores the in-memory stand-in).
  static void SetStore(std::shared_ptr<IPreferenceStore> store);
  /// The current store.
  static IPreferenceStore& Store();

  /// True when a value is stored under `key`.
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  /// The integer under `key`, or `defaultValue`.
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  /// Stores an integer under `key`; durable once it returns.
  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  /// The string under `key`, or `defaultValue`.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  /// Stores a string under `key`; durable once it returns.
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
  }
  /// Removes `key`.
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  /// Checkpoints the store (every set is durable already).
  static void Save() { Store().Flush(); }
  /// Commits all writes of `body` together or none of them.
  static void Transaction(const std::function<void()>& body) { Store().Transaction(body); }
};

} // namespace engine
