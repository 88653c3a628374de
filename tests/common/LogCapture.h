/*
 * The constructor sets a listener that appends to this object's own list and the destructor sets
 * an empty one, so a LogCapture must stay where it was built.
 */
#pragma once
// Collects the engine log's lines for the duration of a test.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

struct LogCapture {
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  LogCapture() {
    engine::Log::SetListener(
        [this](engine::LogLevel l, std::string_view s) { lines.emplace_back(l, std::string(s)); });
  }
  ~LogCapture() { engine::Log::SetListener({}); }
  int Count(engine::LogLevel level, const std::string& text) const {
    int n = 0;
    // Text matches anywhere within the line.
    for (auto& [l, s] : lines) n += l == level && s.find(text) != std::string::npos;
    return n;
  }
};
