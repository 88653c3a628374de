// Slab meshes (engine::BuildSlabMesh) of outlines made from the input bytes:
// any rings (repeated points, zero-length and folded edges, spikes, rings of
// one or two points), any cap triangles over their vertices, any thickness and
// smoothing angle. The outline's contract is kept (indices within the
// vertices); everything else is left to the bytes.
//
// Layout: thickness (u8, in 1/64), smoothing angle (u8, degrees, at most 180),
// ring count (u8, up to 4), then per ring a point count (u8, up to 64) and
// its points (two int16 each, in 1/256), then cap indices (u16 each, taken
// modulo the vertex count) to the end.

#include <vector>

#include "FuzzCheck.h"
#include "MeshChecks.h"

namespace {

/// Reads the input front to back; past the end every read is zero.
class Bytes {
public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t U16() { return static_cast<uint16_t>(U8() | U8() << 8); }
  int16_t I16() { return static_cast<int16_t>(U16()); }

private:
  const uint8_t* data_;
  size_t size_, pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const float thickness = (in.U8() + 1) / 64.0f;
  const float smoothDeg = static_cast<float>(in.U8() % 181);
  std::vector<std::vector<engine::Vec2>> rings(in.U8() % 5);
  std::vector<engine::Vec2> vertices;
  for (auto& ring : rings) {
    ring.resize(in.U8() % 65);
    for (engine::Vec2& p : ring) p = engine::Vec2(in.I16() / 256.0f, in.I16() / 256.0f);
    vertices.insert(vertices.end(), ring.begin(), ring.end());
  }
  std::vector<uint32_t> triangles;
  while (!vertices.empty() && !in.empty()) triangles.push_back(in.U16() % vertices.size());
  const engine::SlabOutline outline{rings, vertices, triangles};
  const engine::MeshData mesh = engine::BuildSlabMesh(outline, thickness, smoothDeg);
  fuzz::CheckSlabMesh(outline, mesh, /*finiteInput=*/true);
  return 0;
}
