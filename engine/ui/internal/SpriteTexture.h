#pragma once
// Engine-internal: the GPU side of a Sprite, for the UI drawer.

#include <cstdint>

#include "engine/ui/Sprite.h"

namespace engine {

struct Sprite::Gpu {
  uint32_t texture = 0;    ///< GL texture name, 0 before the first upload
  uint64_t generation = 0; ///< the ImGui layer (and so GL context) the texture was made in
  uint64_t version = 0;    ///< the sprite's version the texture holds
};

namespace detail {

/// The GL texture of `sprite`, uploading it first when it is missing, stale or of an earlier GL
/// context (a sprite cached across runtimes); needs a current GL context. 0 headless.
uint32_t SpriteTexture(Sprite& sprite);

} // namespace detail
} // namespace engine
