#pragma once

namespace Zavik::App {
struct GameScene;
/// Puts the developer options on the debug panel (F1): the log-output switch, resetting the
/// asked-review flag, resetting and completing the collection, setting the coin balance, the
/// no-ads flag, an interstitial now, a fresh 45 s wait, owning every ground, and the frame,
/// fps and physics-step readout.
void RegisterDebugOptions(GameScene& scene);
} // namespace Zavik::App
