#include "app/GameApp.h"

#include <cstdio>

#include "app/SceneAssembly.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"

namespace Zavik::App {

int RunGame(engine::Runtime& runtime, const CommandLine& cl) {
  AssembleScene(runtime, cl);
  runtime.Run(cl.frames);
  int status = 0;
  if (!cl.screenshot.empty()) {
    if (runtime.SaveScreenshot(cl.screenshot)) {
      engine::Log::Info("Screenshot written: " + cl.screenshot);
    } else {
      std::fprintf(stderr, "zavik: could not write the screenshot %s\n", cl.screenshot.c_str());
      status = 1;
    }
  }
  runtime.Shutdown();
  return status;
}

} // namespace Zavik::App
