/*
 * Turns the command line into one run of the program and its exit status. Help and the region
 * listing return before a runtime exists; otherwise the parsed options, with the tour's folders
 * prepared first, fill the RuntimeOptions the runtime is created from. Bad arguments or an
 * unusable tour folder give 2, a missing temporary folder or graphics device gives 1.
 */
#include "app/ZavikMain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ListRegions.h"
#include "engine/app/BrowserLoop.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"
#include "ui/Screens.h"
#include "ui/dialogs/LanguageSetting.h"

namespace Zavik::App {
namespace {
/// A fresh folder under the system's temporary folder, removed with its content at the end.
struct TempDataDir {
  std::string path;
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zavik-tour-XXXXXX").string();
    // mkdtemp overwrites the six X's in place and creates the folder; on failure path stays empty,
    // which RunZavik checks.
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDataDir() {
    std::error_code ec;
    // With ec a failed removal is reported there instead of thrown, since an exception leaving a
    // destructor ends the program.
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  // A copy's destructor would remove the folder while the other object still uses it.
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
};

engine::GraphicsMode ModeOf(RunMode m) {
  switch (m) {
  case RunMode::Headless:
    return engine::GraphicsMode::Headless;
  case RunMode::Offscreen:
    return engine::GraphicsMode::Offscreen;
  default:
    return engine::GraphicsMode::Windowed;
  }
}
} // namespace

int RunZavik(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = ParseCommandLine(args, error);
  if (!cl) {
    std::fprintf(stderr, "zavik: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  if (cl->help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!cl->listRegions.empty()) {
    engine::AssetPaths::Init(cl->assetsDir);
    return ListRegions(cl->listRegions);
  }

  // The tour never touches a player's store: without --data-dir it runs on a fresh folder.
  std::optional<TempDataDir> tourData;
  if (!cl->tourDir.empty()) {
    std::error_code ec;
    // An existing folder is no error here, though the call then returns false, so ec and
    // is_directory are tested instead.
    std::filesystem::create_directories(cl->tourDir, ec);
    if (ec || !std::filesystem::is_directory(cl->tourDir)) {
      std::fprintf(stderr, "zavik: bad --tour: cannot make the folder %s\n", cl->tourDir.c_str());
      return 2;
    }
    if (cl->dataDir.empty()) {
      // Being declared before the runtime, tourData outlives it when RunGame returns: the folder
      // is removed last.
      tourData.emplace();
      if (tourData->path.empty()) {
        std::fprintf(stderr, "zavik: no temporary data folder for the tour\n");
        return 1;
      }
      cl->dataDir = tourData->path;
    }
  }

  engine::RuntimeOptions ro;
  ro.mode = ModeOf(cl->mode);
  ro.width = cl->width;
  ro.height = cl->height;
  ro.dataDir = cl->dataDir;
  ro.assetsDir = cl->assetsDir;
  ro.lang = cl->lang;
  ro.debugPanel = cl->debugPanel;
  // The title's logo, drawn at the screen's resolution.
  ro.displayTerms = {"Title"};
  ro.displaySize = UI::Screens::LOGO_FONT_SIZE;
  ro.seed = cl->seed;
  ro.neverPause = cl->autoplayGames > 0 || !cl->tourDir.empty();
  engine::Runtime::InstallSignalHandlers();
  auto runtime = engine::Runtime::Create(ro);
  if (!runtime) {
    std::fprintf(stderr, "zavik: no graphics device for this mode (try --headless)\n");
    return 1;
  }
  // The player's own choice of language, unless the command line names one for this run.
  if (cl->lang.empty()) LanguageSetting::ApplyStored();
  // The browser start receives the runtime by move, while RunGame borrows it and it is destroyed
  // on return.
  if (engine::BrowserLoop::InBrowser()) return StartGameInBrowser(std::move(runtime), *cl);
  return RunGame(*runtime, *cl);
}

} // namespace Zavik::App
