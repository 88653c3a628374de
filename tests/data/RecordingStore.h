#pragma once
// An in-memory preference store that records every write and flush, in order, and installs
// itself as the process's store for the life of a test.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

class RecordingStore final : public engine::IPreferenceStore {
public:
  std::vector<std::string> ops;
  bool HasKey(std::string_view k) override { return inner_.HasKey(k); }
  engine::PrefKind KindOf(std::string_view k) override { return inner_.KindOf(k); }
  int32_t GetInt(std::string_view k, int32_t d) override { return inner_.GetInt(k, d); }
  void SetInt(std::string_view k, int32_t v) override {
    ops.push_back("SetInt " + std::string(k) + "=" + std::to_string(v));
    inner_.SetInt(k, v);
  }
  std::string GetString(std::string_view k, std::string_view d) override {
    return inner_.GetString(k, d);
  }
  void SetString(std::string_view k, std::string_view v) override {
    ops.push_back("SetString " + std::string(k));
    inner_.SetString(k, v);
  }
  void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
  void Flush() override { ops.push_back("Flush"); }
  void Transaction(const std::function<void()>& body) override { inner_.Transaction(body); }

private:
  engine::MemoryPreferenceStore inner_;
};

/// Installs a fresh RecordingStore and captures warnings; restores the stand-in afterwards.
struct StoreScope {
  std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
  std::vector<std::string> warnings;
  StoreScope() {
    engine::PlayerPrefs::SetStore(store);
    engine::Log::SetListener([this](engine::LogLevel l, std::string_view s) {
      if (l == engine::LogLevel::Warning) warnings.emplace_back(s);
    });
  }
  ~StoreScope() {
    engine::Log::SetListener({});
    engine::PlayerPrefs::SetStore(nullptr);
  }
};
