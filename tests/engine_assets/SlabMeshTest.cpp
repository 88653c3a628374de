/*
 * Extrudes a square and a 48-sided circle with BuildSlabMesh and checks the mesh that comes back:
 * the +z cap's vertices first, then the -z cap's, then the walls'. The two outlines fall on
 * opposite sides of the smoothing limit, so one loop covers both rounded and hard-edged walls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/SlabMesh.h"

using engine::MeshData;
using engine::SlabOutline;
using engine::Vec2;

namespace {

struct Shape {
  std::string name;
  std::vector<std::vector<Vec2>> rings;
  std::vector<Vec2> vertices;
  std::vector<uint32_t> triangles;
  bool smoothWalls; // every corner turns by less than the smoothing angle
};

// A regular polygon of `n` corners and radius 1 around the origin, fan-triangulated.
Shape Polygon(const std::string& name, int n) {
  // The square turns 90 degrees at a corner and the 48-gon only 7.5, so n > 10 tells the two
  // shapes used here apart.
  Shape s{name, {{}}, {}, {}, n > 10};
  for (int i = 0; i < n; ++i) {
    float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
    s.rings[0].push_back({std::cos(a), std::sin(a)});
  }
  s.vertices = s.rings[0];
  for (int i = 1; i + 1 < n; ++i)
    s.triangles.insert(s.triangles.end(), {0u, uint32_t(i), uint32_t(i + 1)});
  return s;
}

TEST(SlabMesh, CapsFaceOutAndWallsSplitOnlyAtSharpCorners) {
  const float thickness = 0.3f;
  for (const Shape& s : {Polygon("square", 4), Polygon("circle", 48)}) {
    MeshData m = engine::BuildSlabMesh(SlabOutline{s.rings, s.vertices, s.triangles}, thickness);
    const size_t nv = s.vertices.size(), edges = s.rings[0].size();
    // Wall vertices are not shared between edges, four for each. The square gives 2 * 4 + 4 * 4 =
    // 24 vertices and 2 * 6 + 6 * 4 = 36 indices.
    ASSERT_EQ(m.VertexCount(), 2 * nv + 4 * edges) << s.name;
    ASSERT_EQ(m.indices.size(), 2 * s.triangles.size() + 6 * edges) << s.name;
    for (size_t i = 0; i < nv; ++i) {
      EXPECT_FLOAT_EQ(m.positions[3 * i + 2], thickness / 2) << s.name << ": +z cap first";
      EXPECT_FLOAT_EQ(m.normals[3 * i + 2], 1.0f) << s.name;
      EXPECT_FLOAT_EQ(m.positions[3 * (nv + i) + 2], -thickness / 2) << s.name;
      EXPECT_FLOAT_EQ(m.normals[3 * (nv + i) + 2], -1.0f) << s.name;
    }
    for (size_t v = 2 * nv; v < m.VertexCount(); ++v) {
      const float* p = &m.positions[3 * v];
      const float* n = &m.normals[3 * v];
      EXPECT_FLOAT_EQ(n[2], 0.0f) << s.name << ": walls stand upright";
      // Cosine between the wall normal and the direction out from the centre. A flat square wall
      // leaves its corner at 45 degrees, hence sqrt(0.5).
      float radial = (p[0] * n[0] + p[1] * n[1]) / std::hypot(p[0], p[1]);
      if (s.smoothWalls)
        EXPECT_GT(radial, 0.9999f) << s.name << ": a smooth coast shades round";
      else
        EXPECT_NEAR(radial, std::sqrt(0.5f), 1e-5f) << s.name << ": a corner keeps its edge";
    }
  }
}

} // namespace
