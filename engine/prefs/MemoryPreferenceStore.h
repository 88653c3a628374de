#pragma once
// A preference store that lives in memory only: the fallback before the app
// has opened the real store, and a fast double for tests that need no disk.

#include <map>
#include <string>
#include <variant>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

/// Keeps values in a map; nothing survives the process.
class MemoryPreferenceStore final : public IPreferenceStore {
public:
  bool HasKey(std::string_view key) override;
  PrefKind KindOf(std::string_view key) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override {}
  void Transaction(const std::function<void()>& body) override;

private:
  using Value = std::variant<int32_t, std::string>;
  std::map<std::string, Value, std::less<>> values_;
};

} // namespace engine
