#pragma once
// What the operating system says about where the game runs: the per-user data
// folder, the executable's folder and the user's preferred languages.

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SystemInfo {
public:
  /// The per-user folder for the application's data (created if missing, trailing '/'), or
  /// nothing when the system has none.
  static std::optional<std::string> UserDataFolder(const std::string& organisation,
                                                   const std::string& application);
  /// The folder holding the running executable, with a trailing '/' (empty if unknown).
  static std::string ExecutableFolder();
  /// The user's preferred locales, most preferred first ("ja_JP", "en"); may be empty.
  static std::vector<std::string> PreferredLocales();
};

} // namespace engine
