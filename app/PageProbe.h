#pragma once
// PageProbe: what the page build's browser tests read about the running game —
// its state, the count shown, the stored coins and collection, and where on
// the screen the buttons and the held piece are — so that they can play it
// through real touch events and check what it shows and keeps.

#include <string>

namespace Zavik::App {

struct GameScene;

/// One line of JSON describing `scene` now; positions are drawable pixels from the top left.
std::string DescribeForPage(GameScene& scene);

} // namespace Zavik::App
