/*
 * Answers preference calls from one map whose values are either an int32_t or a string. A set
 * replaces both value and kind, while reads leave the map unchanged. Transaction copies the map
 * first, so a throwing body can be undone.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::HasKey(std::string_view key) {
  return values_.contains(key);
}

PrefKind MemoryPreferenceStore::KindOf(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return PrefKind::Absent;
  return std::holds_alternative<int32_t>(it->second) ? PrefKind::Int : PrefKind::Text;
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const auto* v = std::get_if<int32_t>(&it->second)) return *v;
  // Text that IntegerFromText gives no value for reads as the default.
  return IntegerFromText(std::get<std::string>(it->second)).value_or(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  // Integers are not converted: after SetInt("k", 5), GetString("k", "x") returns "x".
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  // An absent key is a no-op.
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferenceStore::Transaction(const std::function<void()>& body) {
  // Rolling back means restoring the map as it was; the map is small.
  auto saved = values_;
  try {
    body();
  } catch (...) {
    // Nested calls hold their own copies, so an inner exception caught by the outer body undoes
    // only the inner writes.
    values_ = std::move(saved);
    throw;
  }
}

} // namespace engine
