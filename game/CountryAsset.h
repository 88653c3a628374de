#pragma once
// The country asset: one file per country (assets/countries/<Country>.json), made by
// the offline pipeline in tools/ (see tools/README.md for the exact schema).
//
// Conventions every user relies on: each region's outline lies in local x-y (x east,
// y north), its origin is the outline's area centroid, and the slab is extruded along
// local z from -thickness/2 to +thickness/2; the +z face is the face the camera sees.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SlabMesh.h"
#include "engine/core/Math.h"

namespace Zavik {

/// One region (state, prefecture, province) of a country, in world units.
struct RegionShape {
  int stateId = 0;                    ///< index within the country (StateID), 0..N-1
  std::string key;                    ///< StateNameKey: ASCII letters/digits, e.g. "NewYork"
  std::string code;                   ///< ISO 3166-2 code, e.g. "US-NY", "JP-13", "CN-GD"
  std::string nameEn, nameJa, nameZh; ///< display names (also in assets/l10n)
  /// Short forms where a name does not fit its piece (also in assets/l10n, "Short/..."); the
  /// names themselves when the asset has none.
  std::string shortEn, shortJa, shortZh;
  engine::Color color; ///< the piece's colour (RGBA 0..1)
  float area = 0;      ///< outline area in world units^2 (sum over rings)
  float size = 1;      ///< relative size factor clamp(sqrt(area/median), 0.5, 2.5)
  engine::Vec2 extent; ///< bounding-box width and height of the outline
  double areaKm2 = 0;  ///< true area of the kept land, km^2
  /// Outline rings, ring 0 the main polygon, the others islands that belong to the piece.
  /// Each ring is a simple counter-clockwise polygon without the closing repeat.
  std::vector<std::vector<engine::Vec2>> rings;
  /// All ring vertices concatenated in ring order: the index space of `triangles`.
  std::vector<engine::Vec2> vertices;
  /// Cap triangulation, counter-clockwise seen from +z, indices into `vertices`.
  std::vector<uint32_t> triangles;
  /// Convex decomposition for collision: counter-clockwise convex polygons in x-y
  /// (extrude each along z over the slab's thickness to get a hull). No margin applied.
  std::vector<std::vector<engine::Vec2>> convexParts;

  /// The outline the slab mesh is extruded from (a view of `rings`, `vertices` and `triangles`).
  engine::SlabOutline outline() const { return {rings, vertices, triangles}; }
};

/// One country's catalogue geometry.
struct CountryAsset {
  std::string country;              ///< "USA", "Japan" or "China"
  int countryId = 0;                ///< Constants.Country value: USA 0, Japan 1, China 2
  float thickness = 0.3f;           ///< slab thickness along z
  float textPosZ = 0.16f;           ///< local z of the name label, just in front of the +z face
  std::vector<RegionShape> regions; ///< in StateID order
};

/// Reads and validates a country asset. Returns nothing (and an explanation in `error`,
/// if given) for a missing, truncated or malformed file; never throws.
std::optional<CountryAsset> LoadCountryAsset(const std::string& path, std::string* error = nullptr);

/// Same as LoadCountryAsset, from the file's text.
std::optional<CountryAsset> ParseCountryAsset(std::string_view text, std::string* error = nullptr);

/// Signed area of a ring (positive when counter-clockwise).
double RingArea(const std::vector<engine::Vec2>& ring);

} // namespace Zavik
