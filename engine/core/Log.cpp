#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
  std::FILE* file = nullptr;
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
    std::fprintf(s.file, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
  }
  if (s.listener) s.listener(level, line);
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  state().file = std::fopen(path.c_str(), "a");
  return state().file != nullptr;
}

void Log::CloseFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

void Log::SetConsoleLevel(LogLevel level) {
  state().consoleLevel = level;
}
void Log::SetListener(std::function<void(LogLevel, std::string_view)> listener) {
  state().listener = std::move(listener);
}

} // namespace engine
