#include "engine/assets/SlabMesh.h"

#include <cmath>

namespace engine {
namespace {

struct N2 {
  float x, y;
};

N2 EdgeNormal(const Vec2& a, const Vec2& b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return {0, 0};
  return {dy / len, -dx / len}; // outward for a counter-clockwise ring
}

N2 Normalized(N2 n) {
  float len = std::sqrt(n.x * n.x + n.y * n.y);
  return len > 0 ? N2{n.x / len, n.y / len} : n;
}

} // namespace

MeshData BuildSlabMesh(const SlabOutline& outline, float thickness, float smoothAngleDeg) {
  MeshData m;
  const float zf = thickness / 2, zb = -thickness / 2;
  const size_t nv = outline.vertices.size();
  auto push = [&m](float x, float y, float z, float nx, float ny, float nz) {
    m.positions.insert(m.positions.end(), {x, y, z});
    m.normals.insert(m.normals.end(), {nx, ny, nz});
  };
  m.positions.reserve((nv * 2 + nv * 4) * 3);
  m.normals.reserve((nv * 2 + nv * 4) * 3);
  m.indices.reserve(outline.triangles.size() * 2 + nv * 6);

  // +z cap, then -z cap (reversed winding).
  for (const Vec2& p : outline.vertices) push(p.x, p.y, zf, 0, 0, 1);
  for (const Vec2& p : outline.vertices) push(p.x, p.y, zb, 0, 0, -1);
  for (size_t i = 0; i + 2 < outline.triangles.size(); i += 3) {
    m.indices.insert(m.indices.end(),
                     {outline.triangles[i], outline.triangles[i + 1], outline.triangles[i + 2]});
  }
  const uint32_t back = static_cast<uint32_t>(nv);
  for (size_t i = 0; i + 2 < outline.triangles.size(); i += 3) {
    m.indices.insert(m.indices.end(), {back + outline.triangles[i], back + outline.triangles[i + 2],
                                       back + outline.triangles[i + 1]});
  }

  // Side walls: four vertices per edge.
  const float cosSmooth = std::cos(smoothAngleDeg * 3.14159265358979f / 180.0f);
  for (const auto& ring : outline.rings) {
    const size_t n = ring.size();
    if (n < 3) continue;
    std::vector<N2> en(n);
    for (size_t i = 0; i < n; ++i) en[i] = EdgeNormal(ring[i], ring[(i + 1) % n]);
    // normal of edge i at its start (vertex i) and at its end (vertex i+1)
    auto at = [&](size_t edge, size_t other) {
      N2 a = en[edge], b = en[other];
      // An edge that folds back onto its neighbour has no shared normal (the sum vanishes):
      // it keeps its own, as at any sharp corner.
      N2 sum{a.x + b.x, a.y + b.y};
      if (a.x * b.x + a.y * b.y >= cosSmooth && sum.x * sum.x + sum.y * sum.y > 1e-6f)
        return Normalized(sum);
      return a;
    };
    for (size_t i = 0; i < n; ++i) {
      if (en[i].x == 0 && en[i].y == 0) continue;
      const Vec2& a = ring[i];
      const Vec2& b = ring[(i + 1) % n];
      N2 na = at(i, (i + n - 1) % n), nb = at(i, (i + 1) % n);
      uint32_t base = static_cast<uint32_t>(m.VertexCount());
      push(a.x, a.y, zf, na.x, na.y, 0); // aF
      push(b.x, b.y, zf, nb.x, nb.y, 0); // bF
      push(b.x, b.y, zb, nb.x, nb.y, 0); // bB
      push(a.x, a.y, zb, na.x, na.y, 0); // aB
      m.indices.insert(m.indices.end(),
                       {base + 3, base + 2, base + 1, base + 3, base + 1, base + 0});
    }
  }
  return m;
}

} // namespace engine
