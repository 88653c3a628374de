#pragma once
// ScreenshotTour: the pictures a new player sees, taken by playing the game
// through injected touches (`zavik --offscreen --tour DIR`): the title once
// its demo has landed, a held piece over a stack of ten or more, the result
// screen, the shop (with a purchase's question and the not-enough-coins
// message), the collection book, the country dialog, the settings, and each
// ground in play (ground-<id>.png). Each
// picture is one entry of a table: how to get to the screen, the file name,
// and how to leave it. A picture whose widget is not there is skipped with a
// logged warning; the others are still taken.

#include <string>

namespace engine {
class Runtime;
}

namespace Zavik::App {

struct GameScene;

/// Runs the tour on the assembled scene (first frame already run) and writes the PNGs into
/// `dir`, which exists. Returns the exit status: 0, or 1 when a picture could not be written.
int RunScreenshotTour(engine::Runtime& runtime, GameScene& scene, const std::string& dir);

} // namespace Zavik::App
