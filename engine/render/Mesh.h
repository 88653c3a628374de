#pragma once
// Mesh: triangles uploaded from plain arrays. The CPU copy and its bounds stay
// (headless runs and bounds queries need them); the GPU copy is made by the
// renderer on first draw and refreshed after a change.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  /// Builds a mesh: `positions`/`normals` are xyz triples (same count), `colors` (optional) RGBA
  /// quadruples, `uvs` (optional) pairs, `indices` counter-clockwise triangles. Arrays of the
  /// wrong length are dropped (colors, uvs) or make an empty mesh (positions/normals/indices).
  static std::shared_ptr<Mesh> FromArrays(std::vector<float> positions, std::vector<float> normals,
                                          std::vector<uint32_t> indices,
                                          std::vector<float> colors = {},
                                          std::vector<float> uvs = {});

  /// Replaces the content (same rules as FromArrays); the GPU copy follows on the next draw.
  void Set(std::vector<float> positions, std::vector<float> normals, std::vector<uint32_t> indices,
           std::vector<float> colors = {}, std::vector<float> uvs = {});

  const std::vector<float>& positions() const { return positions_; }
  const std::vector<float>& normals() const { return normals_; }
  const std::vector<float>& colors() const { return colors_; }
  const std::vector<float>& uvs() const { return uvs_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t vertexCount() const { return positions_.size() / 3; }
  size_t triangleCount() const { return indices_.size() / 3; }
  /// Local-space axis-aligned bounds (zero box for an empty mesh).
  const Bounds& bounds() const { return bounds_; }
  /// Rises on every change; the renderer re-uploads when it differs from what it holds.
  uint64_t version() const { return version_; }

  /// Renderer-internal: the GPU copy (internal/MeshGpu.h), made on first draw.
  struct Gpu;
  Gpu& gpu();
  bool hasGpu() const { return gpu_ != nullptr; }

private:
  std::vector<float> positions_, normals_, colors_, uvs_;
  std::vector<uint32_t> indices_;
  Bounds bounds_{};
  uint64_t version_ = 0;
  std::unique_ptr<Gpu> gpu_;
};

} // namespace engine
