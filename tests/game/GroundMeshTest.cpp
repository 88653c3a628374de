// Every ground style dresses the same collider box: a closed, outward-facing body whose top face
// lies at y = 0 without holes, reaching no farther outside the box than a rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "game/GroundCatalogue.h"
#include "game/GroundMesh.h"

using engine::Vec3;
using Zavik::GroundCatalogue;
using Zavik::GroundMesh;

namespace {

const char* const kStyles[] = {"grass", "stone",   "wood",  "ice",  "sand",
                               "brick", "checker", "candy", "lava", "gold"};

struct Size {
  float width, height, depth;
};
// The catalogue's limits on width, and heights and depths around the authored ones.
const Size kSizes[] = {{7.5f, 0.8f, 1.6f}, {6.0f, 0.5f, 0.6f}, {10.5f, 1.2f, 2.4f}};

GroundCatalogue::GroundSpec Spec(const std::string& style, Size s) {
  GroundCatalogue::GroundSpec g;
  g.name = "Ground1";
  g.style = style;
  g.width = s.width, g.height = s.height, g.depth = s.depth;
  g.colorTop = engine::Color::Hex(0xE9BB45);
  g.colorSide = engine::Color::Hex(0x8E1C2E);
  g.colorEdge = engine::Color::Hex(0xC9921A);
  return g;
}

Vec3 At(const std::vector<float>& v, uint32_t i) {
  return {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
}

std::string Describe(const std::string& style, Size s) {
  return style + " " + std::to_string(s.width) + "x" + std::to_string(s.height) + "x" +
         std::to_string(s.depth);
}

} // namespace

TEST(GroundMesh, EveryStyleIsAClosedOutwardBodyOnTheColliderBox) {
  for (const char* style : kStyles)
    for (Size size : kSizes) {
      SCOPED_TRACE(Describe(style, size));
      const GroundMesh m = GroundMesh::Build(Spec(style, size));
      const size_t n = m.positions.size() / 3;
      ASSERT_GT(n, 0u);
      ASSERT_EQ(m.normals.size(), 3 * n);
      ASSERT_EQ(m.colors.size(), 4 * n);
      ASSERT_EQ(m.indices.size() % 3, 0u);

      Vec3 areaSum, lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
      double volume = 0;
      int inwardTriangles = 0;
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
        ASSERT_LT(std::max({i0, i1, i2}), n);
        const Vec3 a = At(m.positions, i0), b = At(m.positions, i1), c = At(m.positions, i2);
        const Vec3 area = engine::Cross(b - a, c - a) * 0.5f;
        const Vec3 normal = At(m.normals, i0) + At(m.normals, i1) + At(m.normals, i2);
        if (engine::Dot(area, normal) <= 0) ++inwardTriangles;
        areaSum += area;
        volume += engine::Dot(a, engine::Cross(b, c)) / 6.0;
      }
      for (size_t i = 0; i < n; ++i) {
        const Vec3 p = At(m.positions, static_cast<uint32_t>(i));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        EXPECT_NEAR(At(m.normals, static_cast<uint32_t>(i)).Magnitude(), 1.0f, 1e-4f);
        for (int k = 0; k < 4; ++k) {
          EXPECT_GE(m.colors[4 * i + k], 0.0f);
          EXPECT_LE(m.colors[4 * i + k], 1.0f);
        }
      }
      // Wound against their normals, triangles vanish under back-face culling.
      EXPECT_EQ(inwardTriangles, 0);
      // A closed surface's area vectors cancel: a missing or flipped face leaves a remainder.
      EXPECT_LT(areaSum.Magnitude(), 1e-3f);
      const double box = size.width * size.height * size.depth;
      EXPECT_GT(volume, 0.5 * box); // recesses and tapers take some of the box, not most
      EXPECT_LT(volume, 1.1 * box);

      const float hw = size.width / 2, hd = size.depth / 2, out = GroundMesh::kMaxOverhang;
      EXPECT_FLOAT_EQ(hi.y, 0.0f) << "the top face is where the collider's top is";
      EXPECT_NEAR(lo.y, -size.height, 1e-5f);
      EXPECT_GE(lo.x, -hw - out);
      EXPECT_LE(hi.x, hw + out);
      EXPECT_GE(lo.z, -hd - out);
      EXPECT_LE(hi.z, hd + out);
    }
}

TEST(GroundMesh, TopFaceCoversTheColliderTopWithoutHoles) {
  for (const char* style : kStyles)
    for (Size size : kSizes) {
      SCOPED_TRACE(Describe(style, size));
      const GroundMesh m = GroundMesh::Build(Spec(style, size));
      double area = 0;
      float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
      for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = At(m.positions, m.indices[t]), b = At(m.positions, m.indices[t + 1]),
                   c = At(m.positions, m.indices[t + 2]);
        if (a.y != 0 || b.y != 0 || c.y != 0) continue;
        const Vec3 cross = engine::Cross(b - a, c - a);
        if (cross.y <= 0) continue; // the underside of something level with the top
        area += cross.y * 0.5;
        for (Vec3 p : {a, b, c}) {
          x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
          z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
        }
      }
      const float hw = size.width / 2, hd = size.depth / 2, in = GroundMesh::kMaxTopInset;
      EXPECT_LE(x0, -hw + in);
      EXPECT_GE(x1, hw - in);
      EXPECT_LE(z0, -hd + in);
      EXPECT_GE(z1, hd - in);
      // Cells that tile the rectangle add up to it exactly; a gap or an overlap does not.
      EXPECT_NEAR(area, (x1 - x0) * (z1 - z0), 1e-4);
    }
}

TEST(GroundMesh, CatalogueNamesOnlyStylesWithALookOfTheirOwn) {
  auto grounds = GroundCatalogue::Load(std::string(ZAVIK_SOURCE_DIR) + "/assets");
  ASSERT_TRUE(grounds);
  for (const GroundCatalogue::GroundSpec& g : *grounds)
    EXPECT_TRUE(GroundMesh::IsKnownStyle(g.style)) << g.name << " has style '" << g.style << "'";
  for (const char* typo : {"", "Grass", "lave"}) EXPECT_FALSE(GroundMesh::IsKnownStyle(typo));
}
