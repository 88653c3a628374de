#pragma once
// Keys "v1", "v2", … for tests that write many entries.

#include <string>
#include <string_view>

namespace prefstest {

/// `prefix` followed by `n`. Appended rather than written `"v" + std::to_string(n)`: GCC 12
/// reports a false overlap in that insertion in release builds (-Wrestrict).
inline std::string NumberedKey(std::string_view prefix, int n) {
  std::string key(prefix);
  key += std::to_string(n);
  return key;
}

} // namespace prefstest
