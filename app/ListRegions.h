#pragma once

#include <string>

namespace Zavik::App {
/// Prints one tab-separated line per region of `country` (StateID, key, English, Japanese,
/// Chinese) to stdout. Returns the process exit status.
int ListRegions(const std::string& country);
} // namespace Zavik::App
