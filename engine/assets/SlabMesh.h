#pragma once
// Extruded slab of a flat outline: the mesh data the renderer uploads.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A flat outline in local x-y, viewed (not owned): the rings, each a simple counter-clockwise
/// polygon without the closing repeat, and a cap triangulation whose indices run over the ring
/// vertices concatenated in ring order (`vertices`), counter-clockwise seen from +z.
struct SlabOutline {
  std::span<const std::vector<Vec2>> rings;
  std::span<const Vec2> vertices;
  std::span<const uint32_t> triangles;
};

/// Flat arrays: positions and normals are xyz triples (one per vertex), indices are
/// counter-clockwise triangles (front faces) with outward normals.
struct MeshData {
  std::vector<float> positions, normals;
  std::vector<uint32_t> indices;
  size_t VertexCount() const { return positions.size() / 3; }
};

/// Builds the slab of `outline` from z = -thickness/2 to z = +thickness/2: the +z cap (the
/// face the camera sees), the -z cap and the side walls. Wall normals are shared between
/// neighbouring edges that turn by less than `smoothAngleDeg` (soft coastlines), split
/// at sharper corners.
MeshData BuildSlabMesh(const SlabOutline& outline, float thickness, float smoothAngleDeg = 35.0f);

} // namespace engine
