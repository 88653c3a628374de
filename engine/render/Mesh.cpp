/*
 * Holds a triangle mesh's vertex arrays in main memory, checking them on entry and deriving their
 * bounding box. FromArrays fills a new mesh through Set, so both routes share the same checks. GL
 * handles sit in a separate record created on first request, and the destructor queues them for
 * deletion.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/internal/GpuTrash.h"
#include "engine/render/internal/MeshGpu.h"

namespace engine {

Mesh::Mesh() = default;

Mesh::~Mesh() {
  // GL objects can only be freed with the context current; hand them to the renderer.
  if (gpu_ && (gpu_->vao || gpu_->vbo || gpu_->ibo))
    detail::GpuTrash::Push(gpu_->context, gpu_->vao, gpu_->vbo, gpu_->ibo);
}

Mesh::Gpu& Mesh::gpu() {
  if (!gpu_) gpu_ = std::make_unique<Gpu>();
  return *gpu_;
}

std::shared_ptr<Mesh> Mesh::FromArrays(std::vector<float> positions, std::vector<float> normals,
                                       std::vector<uint32_t> indices, std::vector<float> colors,
                                       std::vector<float> uvs) {
  auto m = std::make_shared<Mesh>();
  m->Set(std::move(positions), std::move(normals), std::move(indices), std::move(colors),
         std::move(uvs));
  return m;
}

void Mesh::Set(std::vector<float> positions, std::vector<float> normals,
               std::vector<uint32_t> indices, std::vector<float> colors, std::vector<float> uvs) {
  size_t n = positions.size() / 3;
  // Four vertices need 12 floats in both positions and normals; one failed check empties the whole
  // mesh.
  bool ok =
      positions.size() % 3 == 0 && normals.size() == positions.size() && indices.size() % 3 == 0;
  for (uint32_t i : indices)
    if (i >= n) ok = false; // an index out of range would read past the vertex buffer
  if (!ok) {
    positions.clear();
    normals.clear();
    indices.clear();
    n = 0;
  }
  // Tested after n may have become 0, so rejected geometry drops these too. For 4 vertices, colors
  // need 16 floats and uvs 8.
  if (colors.size() != n * 4) colors.clear();
  if (uvs.size() != n * 2) uvs.clear();
  positions_ = std::move(positions);
  normals_ = std::move(normals);
  indices_ = std::move(indices);
  colors_ = std::move(colors);
  uvs_ = std::move(uvs);
  if (n == 0) {
    bounds_ = {};
  } else {
    // Seeded from the first vertex, so the box never stretches to the origin needlessly.
    Vec3 lo{positions_[0], positions_[1], positions_[2]}, hi = lo;
    for (size_t i = 1; i < n; ++i) {
      Vec3 p{positions_[i * 3], positions_[i * 3 + 1], positions_[i * 3 + 2]};
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  // Rises for rejected input too, since the arrays were still replaced.
  ++version_;
}

} // namespace engine
