#pragma once
// Promises of engine::BuildSlabMesh that hold for every outline that keeps
// its contract (indices within the vertices), shared by the fuzz targets
// that build slabs.

#include <cmath>

#include "FuzzCheck.h"
#include "engine/assets/SlabMesh.h"

namespace fuzz {

/// Checks the mesh of `outline`: whole triangles, indices within the vertices, a normal per
/// position, both caps present; with finite coordinates, finite output and unit normals.
inline void CheckSlabMesh(const engine::SlabOutline& outline, const engine::MeshData& m,
                          bool finiteInput) {
  FUZZ_CHECK(m.positions.size() % 3 == 0);
  FUZZ_CHECK(m.normals.size() == m.positions.size());
  FUZZ_CHECK(m.indices.size() % 3 == 0);
  FUZZ_CHECK(m.VertexCount() >= 2 * outline.vertices.size());
  FUZZ_CHECK(m.indices.size() >= 2 * (outline.triangles.size() / 3) * 3);
  for (uint32_t i : m.indices) FUZZ_CHECK(i < m.VertexCount());
  if (!finiteInput) return;
  for (float p : m.positions) FUZZ_CHECK(std::isfinite(p));
  for (size_t v = 0; v < m.VertexCount(); ++v) {
    const float x = m.normals[3 * v], y = m.normals[3 * v + 1], z = m.normals[3 * v + 2];
    FUZZ_CHECK(std::fabs(std::sqrt(x * x + y * y + z * z) - 1.0f) < 1e-3f);
  }
}

} // namespace fuzz
