/*
 * Hands the fixed target frame rate to the engine's application layer.
 */
#include "game/BootLoader.h"

#include "engine/core/Application.h"

namespace Zavik {

void BootLoader::BeforeSceneLoad() {
  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

} // namespace Zavik
