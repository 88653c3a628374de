#pragma once
// Where the read-only game assets live: an explicit folder (--assets DIR),
// else assets/ beside the executable, else <prefix>/share/zavik/assets of the
// install prefix the executable sits in (<prefix>/bin), else "assets"
// relative to the working folder. A candidate is recognised by reading its
// marker file through the engine's file interface (AssetFile.h), not by
// looking for a folder: on Android the assets are packed in the package, and
// SDL reads a relative path such as "assets/l10n/en.json" from there.

#include <string>
#include <string_view>

namespace engine {

class AssetPaths {
public:
  /// The file every assets folder holds, relative to it: the English term table, which every
  /// language falls back to. Init takes a candidate folder only when this file reads.
  static constexpr std::string_view kMarkerFile = "l10n/en.json";

  /// Chooses the assets folder. `overrideDir` (may be empty) wins when it holds the marker file;
  /// returns false (and logs) when no candidate does, keeping "assets" relative to the working
  /// folder.
  static bool Init(std::string_view overrideDir = {});
  /// The chosen assets folder (absolute when found, except on Android, where it is the relative
  /// path into the package); Init runs on first use if not called.
  static const std::string& Root();
  /// `relative` joined to the assets folder (e.g. Resolve("fonts/x.otf")).
  static std::string Resolve(std::string_view relative);
  /// True when Resolve(relative) names a file that reads (a folder does not count).
  static bool Exists(std::string_view relative);
  /// The folder holding the running executable, with a trailing '/' (empty if unknown).
  static std::string ExecutableDir();
};

} // namespace engine
