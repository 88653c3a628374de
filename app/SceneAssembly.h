#pragma once

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

namespace Zavik::App {
/// Builds the game's one scene: the start-up hook, the game world, the screens, and the
/// connections between them; applies --country.
void AssembleScene(engine::Runtime& runtime, const CommandLine& cl);
} // namespace Zavik::App
