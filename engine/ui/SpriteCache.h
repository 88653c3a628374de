#pragma once
// SpriteCache: the pictures the game shows, each decoded once from the assets
// folder (or made once at run time) and shared by every image that shows it.
// Emptied with the rest of the process state, so a new runtime decodes afresh.

#include <functional>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace engine {

class SpriteCache {
public:
  /// The picture at `relativePath` under the assets folder; nullptr (logged, and remembered) when
  /// it cannot be read — unless it is still arriving (engine::AssetArriving): then nullptr,
  /// neither logged nor remembered.
  static SpritePtr Get(std::string_view relativePath);
  /// The sprite kept under `key`, made by `make` the first time it is asked for.
  static SpritePtr GetOrMake(std::string_view key, const std::function<SpritePtr()>& make);
  /// Forgets every sprite.
  static void Clear();
};

} // namespace engine
