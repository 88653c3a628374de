#pragma once
// Where the read-only game assets live: an explicit folder (--assets DIR),
// else assets/ beside the executable, else <prefix>/share/zavik/assets of the
// install prefix the executable sits in (<prefix>/bin).

#include <string>
#include <string_view>

namespace engine {

class AssetPaths {
public:
  /// Chooses the assets folder. `overrideDir` (may be empty) wins when it exists; returns false
  /// (and logs) when no candidate folder exists, keeping "assets" relative to the working folder.
  static bool Init(std::string_view overrideDir = {});
  /// The chosen assets folder (absolute when found); Init runs on first use if not called.
  static const std::string& Root();
  /// `relative` joined to the assets folder (e.g. Resolve("fonts/x.otf")).
  static std::string Resolve(std::string_view relative);
  /// True when Resolve(relative) names an existing file or folder.
  static bool Exists(std::string_view relative);
  /// The folder holding the running executable, with a trailing '/' (empty if unknown).
  static std::string ExecutableDir();
};

} // namespace engine
