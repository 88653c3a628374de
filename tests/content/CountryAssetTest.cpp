/*
 * Checks the country files' numbering, names and geometry, the loader's refusal of damaged input,
 * and the slab meshes built from the outlines. Asset() loads a country on first use through
 * LoadCountryAsset and keeps it, and the tests then walk its regions, mostly for each row of
 * kCountries. The mesh tests carry on from there, passing a region's outline and the country's
 * thickness to BuildSlabMesh. The tests share that cache and only read from it, so they can run in
 * any order or alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/Country.h"
#include "engine/assets/SlabMesh.h"
#include "game/CountryAsset.h"

using engine::Vec2;
using Zavik::CountryAsset;
using Zavik::RegionShape;

namespace {

std::string AssetPath(const std::string& country) {
  return std::string(ZAVIK_SOURCE_DIR) + "/assets/countries/" + country + ".json";
}

// Gives the raw text of a file, which the rejection test cuts and edits before parsing. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parses each country once per process. The returned reference stays valid while more countries
// are added, because inserting into a std::map does not move its other elements. A failed load is
// reported once and stored as an empty asset, so later callers see a country without regions and
// no second load error.
const CountryAsset& Asset(const std::string& country) {
  static std::map<std::string, CountryAsset> cache;
  auto it = cache.find(country);
  if (it == cache.end()) {
    std::string err;
    auto a = Zavik::LoadCountryAsset(AssetPath(country), &err);
    EXPECT_TRUE(a.has_value()) << country << ": " << err;
    it = cache.emplace(country, a ? std::move(*a) : CountryAsset{}).first;
  }
  return it->second;
}

// Twice the signed area of triangle o, a, b: positive when it runs counter-clockwise, zero when
// the points lie on one line. For (0,0), (1,0), (0,1) it gives 1, so the area is 0.5. The
// coordinates become double before the subtraction, so small differences are not lost to float
// rounding.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// True only for a proper crossing: c and d lie strictly on opposite sides of line ab, and a and b
// strictly on opposite sides of line cd. Edges that share an endpoint give a zero and do not
// count, and neither do segments that merely touch or overlap along one line.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  double o1 = Cross(a, b, c), o2 = Cross(a, b, d), o3 = Cross(c, d, a), o4 = Cross(c, d, b);
  return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

// One expected row: the file stem, which must also be the country field inside the file, then the
// country's number and its region count.
struct Expect {
  const char* country;
  int id;
  size_t count;
};
// The ids are the row positions. A new country goes at the end with the next number, so the
// earlier ones keep theirs.
const Expect kCountries[] = {{"USA", 0, 50},       {"Japan", 1, 47},    {"China", 2, 34},
                             {"Germany", 3, 16},   {"Canada", 4, 13},   {"Brazil", 5, 27},
                             {"Mexico", 6, 32},    {"Australia", 7, 8}, {"SouthKorea", 8, 17},
                             {"Argentina", 9, 24}, {"Poland", 10, 16},  {"Austria", 11, 9}};

} // namespace

TEST(CountryAsset, LoadsEveryCountryWithItsRegionCount) {
  for (const auto& e : kCountries) {
    const CountryAsset& a = Asset(e.country);
    EXPECT_EQ(a.country, e.country);
    EXPECT_EQ(a.countryId, e.id);
    EXPECT_EQ(a.regions.size(), e.count) << e.country;
    EXPECT_GT(a.thickness, 0.f);
    // With the next line this keeps the label less than 0.05 in front of the face: not buried in
    // the slab, and not visibly floating off it.
    EXPECT_GT(a.textPosZ, a.thickness / 2) << "label must sit in front of the +z face";
    EXPECT_LT(a.textPosZ, a.thickness / 2 + 0.05f);
  }
}

TEST(CountryAsset, StateIdsAreIndicesAndKeysAreUniqueAscii) {
  for (const auto& e : kCountries) {
    const CountryAsset& a = Asset(e.country);
    std::set<std::string> keys;
    for (size_t i = 0; i < a.regions.size(); ++i) {
      const RegionShape& r = a.regions[i];
      // Other code can use stateId directly as an index into regions, which holds only while the
      // two agree.
      EXPECT_EQ(r.stateId, static_cast<int>(i));
      // insert reports false in second when the key is already there, which is how a duplicate
      // shows.
      EXPECT_TRUE(keys.insert(r.key).second) << "duplicate key " << r.key;
      ASSERT_FALSE(r.key.empty());
      // The cast matters: isalnum is undefined for negative values, which the bytes of a non-ASCII
      // character can be where char is signed.
      for (char c : r.key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << r.key;
      EXPECT_FALSE(r.nameEn.empty());
      EXPECT_FALSE(r.nameJa.empty());
      EXPECT_FALSE(r.nameZh.empty());
    }
  }
}

// Spot checks at the ends and in the middle of three countries. Japan follows the JIS prefecture
// codes less one: Hokkaido, code 01, is index 0, Tokyo, code 13, is 12, and Okinawa, code 47, is
// 46. The size assertions come first so that the indexing stays in range.
TEST(CountryAsset, FixedOrderByStandardCodes) {
  const auto& us = Asset("USA").regions;
  ASSERT_EQ(us.size(), 50u);
  EXPECT_EQ(us[0].key, "Alabama");
  EXPECT_EQ(us[4].key, "California");
  EXPECT_EQ(us[49].key, "Wyoming");
  const auto& jp = Asset("Japan").regions;
  ASSERT_EQ(jp.size(), 47u);
  EXPECT_EQ(jp[0].key, "Hokkaido");
  EXPECT_EQ(jp[12].key, "Tokyo");
  EXPECT_EQ(jp[12].nameJa, "東京都");
  EXPECT_EQ(jp[46].key, "Okinawa");
  const auto& cn = Asset("China").regions;
  ASSERT_EQ(cn.size(), 34u);
  EXPECT_EQ(cn[0].key, "Beijing");
  EXPECT_EQ(cn[30].key, "Xinjiang");
  EXPECT_EQ(cn[31].key, "Taiwan");
  EXPECT_EQ(cn[32].key, "HongKong");
  EXPECT_EQ(cn[33].key, "Macao");
}

// Saves index collections by StateID and name keys by country: the first three countries'
// numbers, keys and region order never move when countries are added after them.
TEST(CountryAsset, FirstThreeCountriesKeepTheirNumbersKeysAndRegionOrder) {
  namespace Constants = Zavik::Constants;
  using Zavik::RegionShape;
  // FNV-1a over the keys in StateID order, each followed by a comma.
  auto hash = [](const std::vector<RegionShape>& regions) {
    // The comma marks where a key ends, so the keys "AB", "C" hash differently from "A", "BC". The
    // product wraps modulo 2^64, which is well defined for unsigned values. The expected hashes
    // below belong to this start value and separator, and changing either changes all three.
    uint64_t h = 1469598103934665603ull;
    for (const RegionShape& r : regions)
      for (char c : r.key + ",") h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  };
  // The enumerators and the numbers in the files are pinned separately, because either could move
  // without the other.
  EXPECT_EQ(int(Constants::Country::USA), 0);
  EXPECT_EQ(int(Constants::Country::Japan), 1);
  EXPECT_EQ(int(Constants::Country::China), 2);
  EXPECT_EQ(Asset("USA").countryId, 0);
  EXPECT_EQ(Asset("Japan").countryId, 1);
  EXPECT_EQ(Asset("China").countryId, 2);
  // A mismatch means that a key was renamed, added, removed or moved. Updating the literal to make
  // the test pass would accept a change that existing saves cannot follow.
  EXPECT_EQ(hash(Asset("USA").regions), 10616874061083535963ull);
  EXPECT_EQ(hash(Asset("Japan").regions), 236243475007114495ull);
  EXPECT_EQ(hash(Asset("China").regions), 13174331642460783441ull);
  // The countries after them continue the numbering in value order, named as their enumerators.
  for (Constants::Country c : Constants::kAllCountries) {
    // The enumerator's name doubles as the file stem, so renaming one without the other fails to
    // load here.
    EXPECT_EQ(Asset(std::string(Zavik::EnumName(c))).countryId, int(c));
    EXPECT_EQ(Zavik::CountryFromName(Zavik::EnumName(c)), c);
  }
  // The count is one past the last valid value, the smallest number that must be refused.
  EXPECT_EQ(Zavik::CountryFromValue(Constants::kCountryCount), std::nullopt);
}

TEST(CountryAsset, TriangulationCoversTheOutlineWithConsistentWinding) {
  for (const auto& e : kCountries) {
    for (const RegionShape& r : Asset(e.country).regions) {
      double outline = 0;
      for (const auto& ring : r.rings) {
        // Each ring must have positive area. A hole wound the other way would fail, so a region
        // consists of outer rings only, whose areas simply add up.
        double a = Zavik::RingArea(ring);
        EXPECT_GT(a, 0) << r.key << ": ring not counter-clockwise";
        outline += a;
      }
      double tris = 0;
      ASSERT_EQ(r.triangles.size() % 3, 0u);
      for (size_t i = 0; i < r.triangles.size(); i += 3) {
        // Cross gives twice the area, hence the division by 2. Each triangle is checked on its
        // own, because a flipped one could otherwise hide in the total.
        double t = Cross(r.vertices[r.triangles[i]], r.vertices[r.triangles[i + 1]],
                         r.vertices[r.triangles[i + 2]]) /
                   2;
        EXPECT_GT(t, 0) << r.key << ": triangle " << i / 3 << " is not counter-clockwise";
        tris += t;
      }
      // A gap makes the triangle sum too small and an overlap makes it too large. Up to 0.1
      // percent of the outline's area is allowed for rounding, and the stored area is held to the
      // same margin below.
      EXPECT_LT(std::abs(tris - outline) / outline, 1e-3) << r.key;
      EXPECT_NEAR(outline, r.area, 1e-3 * r.area) << r.key;
    }
  }
}

TEST(CountryAsset, OutlinesAreSimpleAndCentredOnTheirCentroid) {
  for (const auto& e : kCountries) {
    for (const RegionShape& r : Asset(e.country).regions) {
      // all edges of all rings, no two non-adjacent edges crossing
      std::vector<std::pair<Vec2, Vec2>> edges;
      for (const auto& ring : r.rings)
        for (size_t i = 0; i < ring.size(); ++i)
          edges.emplace_back(ring[i], ring[(i + 1) % ring.size()]);
      int crossings = 0;
      // Compares each pair of edges across the region's rings, so two islands cutting into each
      // other are found as well as a ring crossing itself. Neighbouring edges need no special
      // case, since a shared endpoint is not a crossing. The work grows with the square of the
      // edge count.
      for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j)
          if (SegmentsCross(edges[i].first, edges[i].second, edges[j].first, edges[j].second))
            ++crossings;
      EXPECT_EQ(crossings, 0) << r.key;
      // The shoelace centroid, summed over the rings so that a group of islands is centred as a
      // whole. A gathers twice the area, so the usual divisor of six areas becomes 3 * A. For the
      // unit square from (0,0) to (1,1), A = 2 and cx = 3, giving 3 / 6 = 0.5.
      double A = 0, cx = 0, cy = 0;
      for (const auto& ring : r.rings)
        for (size_t i = 0; i < ring.size(); ++i) {
          Vec2 p = ring[i], q = ring[(i + 1) % ring.size()];
          double c = static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
          A += c;
          cx += (p.x + q.x) * c;
          cy += (p.y + q.y) * c;
        }
      cx /= 3 * A;
      cy /= 3 * A;
      EXPECT_LT(std::hypot(cx, cy), 1e-3) << r.key << " centroid (" << cx << ", " << cy << ")";
    }
  }
}

TEST(CountryAsset, ConvexPartsAreConvexAndFollowTheOutline) {
  for (const auto& e : kCountries) {
    for (const RegionShape& r : Asset(e.country).regions) {
      ASSERT_FALSE(r.convexParts.empty()) << r.key;
      double partsArea = 0;
      for (const auto& part : r.convexParts) {
        ASSERT_GE(part.size(), 3u) << r.key;
        for (size_t i = 0; i < part.size(); ++i) {
          // Each three consecutive corners must turn left or go straight on. The small negative
          // bound lets corners on one line pass when rounding tips them slightly the wrong way.
          EXPECT_GE(Cross(part[i], part[(i + 1) % part.size()], part[(i + 2) % part.size()]), -1e-7)
              << r.key << ": part not convex";
        }
        double a = Zavik::RingArea(part);
        EXPECT_GT(a, 0) << r.key;
        partsArea += a;
        // The extent is measured from the region's origin along each axis, so a part must not
        // reach beyond the region's own bounds.
        for (const Vec2& p : part) {
          EXPECT_LE(std::abs(p.x), r.extent.x + 1e-3f) << r.key;
          EXPECT_LE(std::abs(p.y), r.extent.y + 1e-3f) << r.key;
        }
      }
      // The parts only approximate the outline, so their summed area may differ by up to 20
      // percent: a region of area 2 may have parts adding up to between 1.6 and 2.4. Where parts
      // overlap, the shared area counts twice.
      EXPECT_NEAR(partsArea / r.area, 1.0, 0.2) << r.key;
    }
  }
}

TEST(CountryAsset, SizesAreClampedAndAMedianPieceIsAboutOneAndAHalfAcross) {
  for (const auto& e : kCountries) {
    std::vector<float> across;
    for (const RegionShape& r : Asset(e.country).regions) {
      // The 1e-4 of slack keeps a piece clamped exactly to a limit from failing through float
      // rounding.
      EXPECT_GE(r.size, 0.5f - 1e-4f) << r.key;
      EXPECT_LE(r.size, 2.5f + 1e-4f) << r.key;
      across.push_back(std::max(r.extent.x, r.extent.y));
      EXPECT_LT(across.back(), 5.0f) << r.key;
      EXPECT_GT(across.back(), 0.35f) << r.key;
    }
    std::sort(across.begin(), across.end());
    // For an even count this takes the upper of the two middle values: China's 34 regions use
    // index 17, Japan's 47 use index 23.
    float median = across[across.size() / 2];
    // A country with many small city pieces (South Korea: 8 of 17) has them clamped up to the
    // least size, which lifts its median piece a little above the aimed 1.5.
    EXPECT_NEAR(median, 1.5f, 0.25f) << e.country;
  }
}

TEST(CountryAsset, ColoursAreOpaqueAndInRange) {
  for (const auto& e : kCountries)
    for (const RegionShape& r : Asset(e.country).regions) {
      for (float c : {r.color.r, r.color.g, r.color.b}) {
        EXPECT_GE(c, 0.f);
        EXPECT_LE(c, 1.f);
      }
      // An exact comparison is fine here, since 1 is represented exactly in a float.
      EXPECT_EQ(r.color.a, 1.f);
    }
}

TEST(CountryAssetLoader, RejectsBadFilesWithoutCrashing) {
  std::string text = ReadFile(AssetPath("Japan"));
  // Makes sure there is real text to cut, since the lines below subtract from its size.
  ASSERT_GT(text.size(), 1000u);
  std::string err;
  EXPECT_FALSE(Zavik::ParseCountryAsset(text.substr(0, text.size() / 2), &err).has_value());
  EXPECT_FALSE(err.empty());
  // Losing only the last few characters leaves nearly the whole file readable, and it must still
  // be refused instead of being accepted as far as it goes.
  EXPECT_FALSE(Zavik::ParseCountryAsset(text.substr(0, text.size() - 3)).has_value());
  EXPECT_FALSE(Zavik::ParseCountryAsset("").has_value());
  // The length is passed explicitly because the data starts with a zero byte, where the plain
  // string constructor would stop and leave an empty string. The 14 bytes include the literal's
  // closing zero.
  EXPECT_FALSE(Zavik::ParseCountryAsset(std::string("\x00\xff\xfe garbage \x01", 14)).has_value());
  EXPECT_FALSE(Zavik::ParseCountryAsset("[1,2,3]").has_value());
  EXPECT_FALSE(
      Zavik::ParseCountryAsset("{\"format\": \"zavik-country\", \"version\": 2}").has_value());
  // A file that does not exist must come back as an empty optional, like bad content.
  EXPECT_FALSE(Zavik::LoadCountryAsset(
                   std::string(ZAVIK_SOURCE_DIR) + "/assets/countries/Atlantis.json", &err)
                   .has_value());

  // structurally valid JSON with bad content
  auto mutate = [&](const std::string& from, const std::string& to) {
    // Edits a fresh copy each time, so the cases do not build on each other, and only the first
    // occurrence is replaced. If the pattern is not in the file, that is reported separately,
    // since the unedited text would then be parsed.
    std::string t = text;
    auto pos = t.find(from);
    EXPECT_NE(pos, std::string::npos) << from;
    if (pos != std::string::npos) t.replace(pos, from.size(), to);
    return Zavik::ParseCountryAsset(t, &err).has_value();
  };
  // The comma in the pattern keeps it from matching ids such as 10 or 12. The region at index 1
  // then claims to be 7.
  EXPECT_FALSE(mutate("\"stateId\":1,", "\"stateId\":7,"));          // out of order
  EXPECT_FALSE(mutate("\"triangles\":[", "\"triangles\":[999999,")); // index out of range
  EXPECT_FALSE(mutate("\"key\":\"Tokyo\"", "\"key\":\"To kyo\""));   // key not ASCII alnum
  EXPECT_FALSE(mutate("\"rings\":[[", "\"rings\":[\"x\",["));        // wrong type
  // The control case: it goes through the same edit and parse, showing that the refusals above
  // come from the changed content and not from the helper.
  EXPECT_TRUE(mutate("\"key\":\"Tokyo\"", "\"key\":\"Tokyo\""));     // unchanged still loads
}

TEST(SlabMesh, ClosedSlabWithOutwardUnitNormals) {
  for (const auto& e : kCountries) {
    const CountryAsset& a = Asset(e.country);
    for (const RegionShape& r : a.regions) {
      engine::MeshData m = engine::BuildSlabMesh(r.outline(), a.thickness);
      size_t edges = 0;
      for (const auto& ring : r.rings) edges += ring.size();
      ASSERT_EQ(m.positions.size(), m.normals.size());
      // Both caps carry a full set of the region's vertices, and each outline edge has four of its
      // own, because side and cap normals differ and corners cannot be shared. Each side is two
      // triangles, or six indices. A square has 4 vertices, 4 edges and 2 triangles, giving 8 + 16
      // = 24 vertices and 12 + 24 = 36 indices.
      ASSERT_EQ(m.VertexCount(), 2 * r.vertices.size() + 4 * edges) << r.key;
      ASSERT_EQ(m.indices.size(), 2 * r.triangles.size() + 6 * edges) << r.key;
      // Normals and positions are flat arrays of x, y, z, so i + 2 is the z value. The equal sizes
      // asserted above let one index serve both.
      for (size_t i = 0; i < m.normals.size(); i += 3) {
        float len = std::sqrt(m.normals[i] * m.normals[i] + m.normals[i + 1] * m.normals[i + 1] +
                              m.normals[i + 2] * m.normals[i + 2]);
        ASSERT_NEAR(len, 1.0f, 1e-4f) << r.key;
        ASSERT_LE(std::abs(m.positions[i + 2]), a.thickness / 2 + 1e-6f);
      }
      // Divergence theorem: the signed volume of a closed, outward-wound mesh is area x thickness;
      // every triangle's face normal agrees with its vertices' normals.
      double vol = 0;
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        ASSERT_LT(m.indices[t + 2], m.VertexCount());
        const float* p0 = &m.positions[3 * m.indices[t]];
        const float* p1 = &m.positions[3 * m.indices[t + 1]];
        const float* p2 = &m.positions[3 * m.indices[t + 2]];
        double ux = p1[0] - p0[0], uy = p1[1] - p0[1], uz = p1[2] - p0[2];
        double vx = p2[0] - p0[0], vy = p2[1] - p0[1], vz = p2[2] - p0[2];
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        // Adds the signed volume of the tetrahedron between the origin and this triangle. Single
        // terms may be negative, and only the sum over the closed mesh is the slab's volume. A
        // triangle wound inwards is subtracted and shifts the total.
        vol += (p0[0] * nx + p0[1] * ny + p0[2] * nz) / 6;
        const float* vn = &m.normals[3 * m.indices[t]];
        // The face normal is not normalised, so its length follows the triangle's area. The bound
        // just below zero lets very thin triangles pass when rounding tips the product slightly
        // negative.
        EXPECT_GE(nx * vn[0] + ny * vn[1] + nz * vn[2], -1e-9) << r.key << " triangle " << t / 3;
      }
      EXPECT_NEAR(vol, r.area * a.thickness, 1e-3 * r.area * a.thickness) << r.key;
    }
  }
}

TEST(SlabMesh, FrontCapFacesPlusZ) {
  const CountryAsset& a = Asset("USA");
  // The mesh starts with one vertex per region vertex for the front cap, in that order, so the
  // loop can use the region's vertex count to stay within it.
  engine::MeshData m = engine::BuildSlabMesh(a.regions[5].outline(), a.thickness); // Colorado
  // the first vertices are the +z cap
  for (size_t i = 0; i < a.regions[5].vertices.size(); ++i) {
    EXPECT_FLOAT_EQ(m.positions[3 * i + 2], a.thickness / 2);
    EXPECT_FLOAT_EQ(m.normals[3 * i + 2], 1.0f);
  }
}
