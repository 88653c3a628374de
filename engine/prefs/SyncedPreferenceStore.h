#pragma once
// SyncedPreferenceStore: a preference store that reports each commit, so that
// a copy of the store kept elsewhere (the page build's IndexedDB) follows it.
// A set outside a transaction is a commit; inside one, the outermost
// transaction's end is. Flush counts as one too (the page is going away).

#include <functional>
#include <memory>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

class SyncedPreferenceStore final : public IPreferenceStore {
public:
  /// Forwards everything to `inner` and calls `onCommit` after each commit.
  SyncedPreferenceStore(std::shared_ptr<IPreferenceStore> inner, std::function<void()> onCommit);

  bool HasKey(std::string_view key) override;
  PrefKind KindOf(std::string_view key) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override;
  void Transaction(const std::function<void()>& body) override;
  bool HasUnsavedChanges() override;
  void CopyValue(std::string_view from, std::string_view to) override;
  bool SameValue(std::string_view a, std::string_view b) override;
  int NoticesRaised() override;

  /// The store written to.
  IPreferenceStore& inner() { return *inner_; }

private:
  void Committed();

  std::shared_ptr<IPreferenceStore> inner_;
  std::function<void()> onCommit_;
  int depth_ = 0;
};

} // namespace engine
