#pragma once
// The engine log: information, warning and error lines to stderr and, once a
// file is opened, to the log file in the data folder. The file is rotated when
// it reaches kRotateBytes: it becomes "<file>.1" (replacing an older one) and a
// new file starts.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);
  /// Size at which the log file is rotated.
  static constexpr long kRotateBytes = 1L << 20;

  /// Also writes every line to `path` (appending). Returns false if it cannot be opened.
  static bool OpenFile(const std::string& path);
  /// Stops writing to the file.
  static void CloseFile();
  /// Opens the log file again at its path when the file there is gone (its folder was removed
  /// while the game ran), so that later lines reach the disk. Its folder must exist.
  static void ReopenFileIfRemoved();
  /// Lines below `level` are not written to stderr (the file still gets them).
  static void SetConsoleLevel(LogLevel level);
  /// Extra observer of every line (tests capture lines with it); empty function removes it.
  static void SetListener(std::function<void(LogLevel, std::string_view)> listener);

private:
  static void Rotate();
};

} // namespace engine
