#pragma once
// The desktop build's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"

namespace Zavik::App {

enum class RunMode { Window, Offscreen, Headless };

struct CommandLine {
  RunMode mode = RunMode::Window;
  std::optional<int64_t> frames;   ///< stop after this many frames
  std::string dataDir;             ///< empty: the platform's per-user folder
  std::string assetsDir;           ///< empty: beside the executable or the install prefix
  int width = 0, height = 0;       ///< 0: the mode's default
  std::string screenshot;          ///< PNG of the last frame (offscreen or window)
  std::optional<int64_t> dailyDay; ///< --daily YYYY-MM-DD: plays that day's map (days since 1970)
  std::string country;             ///< a country's enumerator name; empty keeps the stored one
  std::optional<uint64_t> seed;    ///< reproducible draws and physics
  int autoplayGames = 0;           ///< the bot plays this many games
  bool full = false;   ///< the bot also visits the book, the country dialog, the settings
  std::string tourDir; ///< write the screenshot tour's pictures here and exit
  std::string lang;    ///< en, ja or zh; empty follows the system
  bool debugPanel = false;
  std::string listRegions; ///< print the regions of that country and exit
  bool help = false;
  /// The local ad network and its knobs (--ads local|KNOBS); none: a player's run, with no ads.
  std::optional<engine::AdNetworkOptions> ads;
  /// The local review service's answer (--review); none: no review service unless --ads.
  std::optional<engine::ReviewMode> review;
  bool reviewAsk = false; ///< ask for a review at the first game over from the third on
};

/// Whether the run uses the local review service (asked for by --review or --ads).
bool UsesLocalReview(const CommandLine& cl);

/// Parses argv. On a malformed or unknown option returns nullopt and puts the reason in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
/// The usage text printed by --help and on a bad option.
std::string UsageText();

} // namespace Zavik::App
