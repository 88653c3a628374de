/*
 * Generates the cube, quad, cylinder and sphere as vertex and index arrays, then hands them to
 * Mesh. A temporary Builder collects each shape. The public calls keep default shapes in function
 * statics, so callers share one mesh and a Set on it shows up for all of them.
 */
#include "engine/render/Primitives.h"

#include <cmath>

namespace engine {

namespace {

struct Builder {
  std::vector<float> p, n, uv;
  std::vector<uint32_t> idx;
  // Returns the new vertex's index: with three vertices stored, the fourth gets 12 / 3 - 1 = 3.
  uint32_t Vertex(Vec3 pos, Vec3 nor, float u, float v) {
    p.insert(p.end(), {pos.x, pos.y, pos.z});
    n.insert(n.end(), {nor.x, nor.y, nor.z});
    uv.insert(uv.end(), {u, v});
    return static_cast<uint32_t>(p.size() / 3 - 1);
  }
  // Quad a-b-c-d counter-clockwise seen from the side its normal points to.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 nor) {
    // Corners are not shared between quads, so each face keeps its own flat normal; a cube
    // therefore has 24 vertices.
    uint32_t i0 = Vertex(a, nor, 0, 0), i1 = Vertex(b, nor, 1, 0), i2 = Vertex(c, nor, 1, 1),
             i3 = Vertex(d, nor, 0, 1);
    idx.insert(idx.end(), {i0, i1, i2, i0, i2, i3});
  }
  // Moves the arrays out, so a builder makes one mesh.
  std::shared_ptr<Mesh> Make() {
    return Mesh::FromArrays(std::move(p), std::move(n), std::move(idx), {}, std::move(uv));
  }
};

std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  const float h = 0.5f;
  b.Quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  b.Quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  b.Quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  b.Quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  b.Quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  b.Quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return b.Make();
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1});
  return b.Make();
}

std::shared_ptr<Mesh> MakeCylinder(int seg) {
  if (seg < 3) seg = 3;
  Builder b;
  const float r = 0.5f, h = 0.5f;
  // Runs to seg inclusive: the seam is stored twice, with u = 0 and u = 1. Vertices alternate
  // bottom, top.
  for (int i = 0; i <= seg; ++i) {
    float a = 2 * kPi * i / seg, c = std::cos(a), s = std::sin(a);
    float u = static_cast<float>(i) / seg;
    b.Vertex({r * c, -h, -r * s}, {c, 0, -s}, u, 0);
    b.Vertex({r * c, h, -r * s}, {c, 0, -s}, u, 1);
  }
  for (int i = 0; i < seg; ++i) {
    uint32_t a = i * 2, c = a + 2;
    b.idx.insert(b.idx.end(), {a, c, c + 1, a, c + 1, a + 1});
  }
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? h : -h;
    Vec3 nor{0, cap ? 1.0f : -1.0f, 0};
    uint32_t centre = b.Vertex({0, y, 0}, nor, 0.5f, 0.5f);
    for (int i = 0; i <= seg; ++i) {
      float a = 2 * kPi * i / seg, c = std::cos(a), s = std::sin(a);
      b.Vertex({r * c, y, -r * s}, nor, 0.5f + c * 0.5f, 0.5f + s * 0.5f);
    }
    for (int i = 0; i < seg; ++i) {
      uint32_t v0 = centre + 1 + i, v1 = v0 + 1;
      // Angles run counter-clockwise seen from above, so the bottom cap swaps two indices to face
      // down.
      if (cap)
        b.idx.insert(b.idx.end(), {centre, v0, v1});
      else
        b.idx.insert(b.idx.end(), {centre, v1, v0});
    }
  }
  return b.Make();
}

std::shared_ptr<Mesh> MakeSphere(int seg) {
  if (seg < 4) seg = 4;
  Builder b;
  int rings = seg / 2;
  for (int y = 0; y <= rings; ++y) {
    float v = static_cast<float>(y) / rings, phi = v * kPi;
    for (int x = 0; x <= seg; ++x) {
      float u = static_cast<float>(x) / seg, th = u * 2 * kPi;
      Vec3 nor{std::sin(phi) * std::cos(th), std::cos(phi), -std::sin(phi) * std::sin(th)};
      b.Vertex(nor * 0.5f, nor, u, 1 - v);
    }
  }
  for (int y = 0; y < rings; ++y)
    for (int x = 0; x < seg; ++x) {
      // Rows hold seg + 1 vertices, so c lies directly below a; for seg = 24, y = 1, x = 2, a is
      // 27 and c is 52.
      uint32_t a = y * (seg + 1) + x, c = a + seg + 1;
      b.idx.insert(b.idx.end(), {a, c, c + 1, a, c + 1, a + 1});
    }
  return b.Make();
}

} // namespace

std::shared_ptr<Mesh> Primitives::Cube() {
  static auto m = MakeCube();
  return m;
}
std::shared_ptr<Mesh> Primitives::Quad() {
  static auto m = MakeQuad();
  return m;
}
std::shared_ptr<Mesh> Primitives::Cylinder(int segments) {
  // Only the 24-segment mesh is kept; other counts build a new mesh per call.
  static auto m24 = MakeCylinder(24);
  return segments == 24 ? m24 : MakeCylinder(segments);
}
std::shared_ptr<Mesh> Primitives::Sphere(int segments) {
  static auto m24 = MakeSphere(24);
  return segments == 24 ? m24 : MakeSphere(segments);
}

} // namespace engine
