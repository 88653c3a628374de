#pragma once
// Renderer-internal: the GPU copy of a Mesh.

#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

/// GL handles of the uploaded mesh (0 when not uploaded).
struct Mesh::Gpu {
  uint32_t vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0; ///< the mesh's version they hold
  uint64_t context = 0; ///< which GL context made them
};

} // namespace engine
