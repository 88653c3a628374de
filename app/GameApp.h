#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

namespace Zavik::App {
/// Builds the game's one scene on `runtime`, runs it as the command line says (frames, bot,
/// screenshot) and shuts it down. Returns the process exit status.
int RunGame(engine::Runtime& runtime, const CommandLine& cl);
/// The page build's counterpart: builds the scene on `runtime` and hands both to the browser,
/// which runs the frames once main has returned. Returns 0, or 1 when the scene cannot be built.
int StartGameInBrowser(std::unique_ptr<engine::Runtime> runtime, const CommandLine& cl);
} // namespace Zavik::App
