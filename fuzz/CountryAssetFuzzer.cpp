// Country assets (Zavik::ParseCountryAsset) from any text, and the slab mesh
// of every region the loader accepts. Promises checked: a rejected file says
// why; an accepted one keeps what its users rely on (regions in StateID
// order, rings of at least three finite points, the vertices being the rings
// in order, cap indices within them, convex parts present, a positive
// thickness, area and size), so that building its meshes is safe.

#include <cmath>

#include "FuzzCheck.h"
#include "MeshChecks.h"
#include "game/CountryAsset.h"

namespace {

bool Finite(const std::vector<engine::Vec2>& pts) {
  for (const engine::Vec2& p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

void CheckRegion(const Zavik::RegionShape& r, size_t index, float thickness) {
  FUZZ_CHECK(r.stateId == static_cast<int>(index));
  FUZZ_CHECK(!r.key.empty());
  FUZZ_CHECK(r.area > 0 && r.size > 0);
  FUZZ_CHECK(!r.rings.empty() && !r.triangles.empty() && r.triangles.size() % 3 == 0);
  FUZZ_CHECK(!r.convexParts.empty());
  size_t at = 0;
  for (const auto& ring : r.rings) {
    FUZZ_CHECK(ring.size() >= 3 && Finite(ring));
    for (const engine::Vec2& p : ring) {
      FUZZ_CHECK(at < r.vertices.size());
      FUZZ_CHECK(r.vertices[at].x == p.x && r.vertices[at].y == p.y);
      ++at;
    }
  }
  FUZZ_CHECK(at == r.vertices.size());
  for (uint32_t t : r.triangles) FUZZ_CHECK(t < r.vertices.size());
  for (const auto& part : r.convexParts) FUZZ_CHECK(part.size() >= 3 && Finite(part));
  const engine::SlabOutline outline = r.outline();
  const engine::MeshData mesh = engine::BuildSlabMesh(outline, thickness);
  // Coordinates near the float limit overflow the edge lengths: only bounded ones promise
  // finite output.
  bool bounded = std::isfinite(thickness) && thickness < 1e6f;
  for (const engine::Vec2& p : r.vertices)
    bounded = bounded && std::fabs(p.x) < 1e6f && std::fabs(p.y) < 1e6f;
  fuzz::CheckSlabMesh(outline, mesh, bounded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string error;
  const std::optional<Zavik::CountryAsset> asset =
      Zavik::ParseCountryAsset(fuzz::Text(data, size), &error);
  if (!asset) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(asset->thickness > 0 && std::isfinite(asset->thickness));
  FUZZ_CHECK(!asset->regions.empty());
  for (size_t i = 0; i < asset->regions.size(); ++i)
    CheckRegion(asset->regions[i], i, asset->thickness);
  return 0;
}
