#pragma once

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

namespace Zavik::App {
/// Builds the game's one scene on `runtime`, runs it as the command line says (frames, bot,
/// screenshot) and shuts it down. Returns the process exit status.
int RunGame(engine::Runtime& runtime, const CommandLine& cl);
} // namespace Zavik::App
