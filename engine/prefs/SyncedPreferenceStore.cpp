/*
 * Passes each call on to the wrapped store and, once a write has returned, runs the commit
 * callback unless a transaction is open. Reads go straight through and report nothing. A write
 * that throws skips the callback, because the exception leaves before Committed is reached.
 */
#include "engine/prefs/SyncedPreferenceStore.h"

#include <utility>

namespace engine {

SyncedPreferenceStore::SyncedPreferenceStore(std::shared_ptr<IPreferenceStore> inner,
                                             std::function<void()> onCommit)
    : inner_(std::move(inner)), onCommit_(std::move(onCommit)) {}

void SyncedPreferenceStore::Committed() {
  // depth_ is above zero while a transaction body runs, so a body with two sets gives one
  // callback, not three. An empty callback is allowed and ignored.
  if (depth_ == 0 && onCommit_) onCommit_();
}

bool SyncedPreferenceStore::HasKey(std::string_view key) {
  return inner_->HasKey(key);
}

PrefKind SyncedPreferenceStore::KindOf(std::string_view key) {
  return inner_->KindOf(key);
}

int32_t SyncedPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  return inner_->GetInt(key, defaultValue);
}

void SyncedPreferenceStore::SetInt(std::string_view key, int32_t value) {
  inner_->SetInt(key, value);
  Committed();
}

std::string SyncedPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  return inner_->GetString(key, defaultValue);
}

void SyncedPreferenceStore::SetString(std::string_view key, std::string_view value) {
  inner_->SetString(key, value);
  Committed();
}

void SyncedPreferenceStore::DeleteKey(std::string_view key) {
  inner_->DeleteKey(key);
  Committed();
}

void SyncedPreferenceStore::Flush() {
  inner_->Flush();
  Committed();
}

void SyncedPreferenceStore::Transaction(const std::function<void()>& body) {
  ++depth_;
  try {
    inner_->Transaction(body);
  } catch (...) {
    // Rolled back: nothing new to copy.
    --depth_;
    throw;
  }
  // Must drop before Committed, which would otherwise see a depth of 1 and stay silent. A nested
  // transaction goes from 2 to 1 here and so reports nothing.
  --depth_;
  Committed();
}

bool SyncedPreferenceStore::HasUnsavedChanges() {
  return inner_->HasUnsavedChanges();
}

void SyncedPreferenceStore::CopyValue(std::string_view from, std::string_view to) {
  inner_->CopyValue(from, to);
  Committed();
}

bool SyncedPreferenceStore::SameValue(std::string_view a, std::string_view b) {
  return inner_->SameValue(a, b);
}

int SyncedPreferenceStore::NoticesRaised() {
  return inner_->NoticesRaised();
}

} // namespace engine
