#pragma once
// Extruded slab of a region: the mesh data the renderer uploads.
#include <cstdint>
#include <vector>

#include "engine/assets/CountryAsset.h"

namespace engine {

/// Flat arrays: positions and normals are xyz triples (one per vertex), indices are
/// counter-clockwise triangles (front faces) with outward normals.
struct MeshData {
  std::vector<float> positions, normals;
  std::vector<uint32_t> indices;
  size_t VertexCount() const { return positions.size() / 3; }
};

/// Builds the slab of `shape` from z = -thickness/2 to z = +thickness/2: the +z cap (the
/// face the camera sees), the -z cap and the side walls. Wall normals are shared between
/// neighbouring edges that turn by less than `smoothAngleDeg` (soft coastlines), split
/// at sharper corners.
MeshData BuildSlabMesh(const RegionShape& shape, float thickness, float smoothAngleDeg = 35.0f);

}  // namespace engine
