#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "game/GameWorld.h"
#include "ui/Screens.h"

namespace engine {
class Runtime;
}

namespace Zavik::App {

/// The assembled scene: the gameplay objects and the screens.
struct GameScene {
  GameWorld world;
  UI::Screens screens;
};

/// Builds the game's one scene on `runtime`: the start-up hook, the game world, the screens and
/// the references between them, and routes touches on the playing field to the play area.
/// Nothing (and the reason in `error`) when the content cannot be read.
std::optional<GameScene> AssembleScene(engine::Runtime& runtime, std::string* error = nullptr);

/// Selects `country` ("USA", "Japan", "China") the way the country dialog does, which also
/// stores it. Call after the first frame, once every component has started.
void SelectCountry(const std::string& country);

} // namespace Zavik::App
