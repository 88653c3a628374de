#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
struct LogState {
  std::FILE* file = nullptr;
  std::string path;
  long bytes = 0; // in the file so far
  LogLevel consoleLevel = LogLevel::Info;
  std::function<void(LogLevel, std::string_view)> listener;
};
// Where lines go is the host's choice (the runtime opens the file, tests listen), not state of a
// run: ProcessState leaves it alone.
LogState& state() {
  static LogState s;
  return s;
}
const char* prefix(LogLevel l) {
  switch (l) {
  case LogLevel::Info:
    return "[info] ";
  case LogLevel::Warning:
    return "[warning] ";
  case LogLevel::Error:
    return "[error] ";
  }
  return "";
}
} // namespace

void Log::Info(std::string_view line) {
  Write(LogLevel::Info, line);
}
void Log::Warning(std::string_view line) {
  Write(LogLevel::Warning, line);
}
void Log::Error(std::string_view line) {
  Write(LogLevel::Error, line);
}

void Log::Write(LogLevel level, std::string_view line) {
  LogState& s = state();
  if (level >= s.consoleLevel)
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
  if (s.file) {
    const int n =
        std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
    if (n > 0) s.bytes += n;
    if (s.bytes >= Log::kRotateBytes) Rotate();
  }
  if (s.listener) s.listener(level, line);
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  LogState& s = state();
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) return false;
  s.path = path;
  std::fseek(s.file, 0, SEEK_END);
  s.bytes = std::ftell(s.file);
  if (s.bytes >= kRotateBytes) Rotate();
  return s.file != nullptr;
}

void Log::Rotate() {
  // One previous file is kept, so the log of a long session and the one before it survive
  // while the folder never holds more than about twice the limit.
  LogState& s = state();
  std::fclose(s.file);
  const std::string previous = s.path + ".1";
  std::rename(s.path.c_str(), previous.c_str());
  s.file = std::fopen(s.path.c_str(), "w");
  s.bytes = 0;
}

void Log::ReopenFileIfRemoved() {
  LogState& s = state();
  if (!s.file || s.path.empty()) return;
  if (std::FILE* probe = std::fopen(s.path.c_str(), "r")) {
    std::fclose(probe);
    return;
  }
  std::fclose(s.file);
  s.file = std::fopen(s.path.c_str(), "a");
  s.bytes = 0;
}

void Log::CloseFile() {
  LogState& s = state();
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path.clear();
}

void Log::SetConsoleLevel(LogLevel level) {
  state().consoleLevel = level;
}
void Log::SetListener(std::function<void(LogLevel, std::string_view)> listener) {
  state().listener = std::move(listener);
}

} // namespace engine
