#pragma once

namespace Zavik::App {
struct GameScene;
/// Puts the developer options on the debug panel (F1): the log-output switch, resetting the
/// asked-review flag, resetting and completing the collection, and setting the coin balance.
void RegisterDebugOptions(GameScene& scene);
} // namespace Zavik::App
