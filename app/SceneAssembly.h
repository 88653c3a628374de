#pragma once

#include <optional>

#include "app/CommandLine.h"
#include "app/GameWorld.h"
#include "feedback/FeedbackObjects.h"
#include "ui/Screens.h"

namespace engine {
class Runtime;
}

namespace Zavik::App {

/// The assembled scene: the gameplay objects, the screens, sound and vibration.
struct GameScene {
  GameWorld world;
  UI::Screens screens;
  FeedbackObjects feedback;
};

/// Builds the game's one scene on `runtime`: the start-up hook, the game world, the screens, the
/// sound and vibration managers and the references between them, and routes touches on the playing
/// field to the play area. Nothing (and the reason in `error`) when the content cannot be read.
std::optional<GameScene> AssembleScene(engine::Runtime& runtime, std::string* error = nullptr);

/// Gives the game world the screens it drives: the in-play display and the result screen to
/// the states, the title state's object lists, the collection's progress button. Call inside
/// the build scope of both, before any creation step runs.
void ConnectScreens(GameWorld& world, const UI::Screens& screens);

/// Selects `country` ("USA", "Japan", "China") the way the country dialog does, which also
/// stores it. Call after the first frame, once every component has started.
void SelectCountry(const std::string& country);
/// Plays the map of `day` from the next game on and prints its line to stdout:
/// "daily YYYY-MM-DD country=NAME regions=KEY,KEY,..." (the first 30 draws of the sequence).
void StartDaily(GameScene& game, int64_t day);

} // namespace Zavik::App
