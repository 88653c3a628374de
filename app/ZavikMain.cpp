#include "app/ZavikMain.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ListRegions.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"
#include "ui/dialogs/LanguageSetting.h"

namespace Zavik::App {
namespace {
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

  engine::RuntimeOptions ro;
  ro.mode = ModeOf(cl->mode);
  ro.width = cl->width;
  ro.height = cl->height;
  ro.dataDir = cl->dataDir;
  ro.assetsDir = cl->assetsDir;
  ro.lang = cl->lang;
  ro.debugPanel = cl->debugPanel;
  ro.seed = cl->seed;
  ro.neverPause = cl->autoplayGames > 0;
  engine::Runtime::InstallSignalHandlers();
  auto runtime = engine::Runtime::Create(ro);
  if (!runtime) {
    std::fprintf(stderr, "zavik: no graphics device for this mode (try --headless)\n");
    return 1;
  }
  // The player's own choice of language, unless the command line names one for this run.
  if (cl->lang.empty()) LanguageSetting::ApplyStored();
  return RunGame(*runtime, *cl);
}

} // namespace Zavik::App
