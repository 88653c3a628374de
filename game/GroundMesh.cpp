#include "game/GroundMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/render/Mesh.h"

namespace Zavik {

namespace {
using engine::Color;
using engine::Vec3;
using Spec = GroundCatalogue::GroundSpec;

constexpr float kPi = 3.14159265f;

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Stable value in [0, 1) per pattern cell, so that a ground looks the same on every start.
float Hash01(int i, int j) {
  uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// A stretch of one side painted in its own colour, measured along the side from its left end
// (as seen from outside), in collider units.
struct Mark {
  float from, to;
  Color color;
};
// The marks of a band on a side of the given length; `side` tells the four sides apart.
using MarkFn = std::function<std::vector<Mark>(float length, int side)>;

// Evenly spaced marks of `width`, the first starting at `offset`.
MarkFn Stripes(float period, float width, float offset, Color color) {
  return [=](float length, int) {
    std::vector<Mark> out;
    for (float u = offset - period; u < length; u += period) out.push_back({u, u + width, color});
    return out;
  };
}

// A flat shape painted onto the side walls, just outside them: its top edge from `topFrom` to
// `topTo` at height `top`, its bottom edge from `bottomFrom` to `bottomTo` at `bottom` (along
// the side from its left end, as for marks). Equal bottom ends make a triangle: a blade of
// grass, an icicle.
struct Patch {
  float topFrom, topTo, top;
  float bottomFrom, bottomTo, bottom;
  Color color;
};
using PatchFn = std::function<std::vector<Patch>(float length, int side)>;

// A square patch of `size` centred at (u, y).
Patch Dot(float u, float y, float size, Color c) {
  const float h = size * 0.5f;
  return {u - h, u + h, y + h, u - h, u + h, y - h, c};
}

// The side profile of a ground, read from the top edge downwards: at height y the outline is
// the collider's footprint pulled in by `inset` (negative: proud of the collider). Each step
// down is one band of the four side walls, painted in its colour and marks.
struct Profile {
  struct Point {
    float inset, y;
    bool smooth; // shares one normal between its two bands: the facets of a rounded edge
  };
  struct Band {
    Color color;
    MarkFn marks;
  };
  std::vector<Point> points;
  std::vector<Band> bands;
  float height;

  Profile(float topInset, float groundHeight)
      : points{{topInset, 0, false}}, height(groundHeight) {}
  // Clamped into the ground's height and never upwards, so that a style stays valid for any
  // authored height.
  Profile& Down(float inset, float y, Color color, MarkFn marks = {}, bool smooth = false) {
    y = std::clamp(y, -height, points.back().y);
    points.push_back({inset, y, smooth});
    bands.push_back({color, std::move(marks)});
    return *this;
  }
  // A quarter of an ellipse from the current point to (inset, y), leaving the top horizontally
  // and arriving vertically: a rounded nose.
  Profile& Round(float inset, float y, Color color, int steps = 6) {
    const Point start = points.back();
    for (int k = 1; k <= steps; ++k) {
      const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(steps);
      Down(start.inset + (inset - start.inset) * std::sin(a),
           start.y + (y - start.y) * (1 - std::cos(a)), color, {}, true);
    }
    return *this;
  }
};

// The top face as a grid: the cuts along x and z (ends included) and the colour of each cell.
struct TopPattern {
  std::vector<float> xs, zs;
  std::function<Color(int i, int j)> color;
};

// Even cuts from a to b into n cells.
std::vector<float> Cuts(float a, float b, int n) {
  std::vector<float> out;
  for (int k = 0; k <= n; ++k) out.push_back(a + (b - a) * static_cast<float>(k) / n);
  return out;
}

class Builder {
public:
  explicit Builder(const Spec& g) : hw_(g.width * 0.5f), hd_(g.depth * 0.5f), h_(g.height) {}

  float halfWidth() const { return hw_; }
  float halfDepth() const { return hd_; }

  void Quad(const std::array<Vec3, 4>& p, const std::array<Vec3, 4>& n, Color c) {
    const auto base = static_cast<uint32_t>(mesh_.positions.size() / 3);
    for (int k = 0; k < 4; ++k) {
      mesh_.positions.insert(mesh_.positions.end(), {p[k].x, p[k].y, p[k].z});
      mesh_.normals.insert(mesh_.normals.end(), {n[k].x, n[k].y, n[k].z});
      mesh_.colors.insert(mesh_.colors.end(), {c.r, c.g, c.b, c.a});
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color col) {
    Quad({a, b, c, d}, {n, n, n, n}, col);
  }

  // An axis-aligned box from lo to hi; `top` for the +y face, `side` for the rest.
  void Box(Vec3 lo, Vec3 hi, Color top, Color side) {
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, {0, 1, 0}, top);
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0}, side);
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1}, side);
    Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {0, 0, -1}, side);
    Quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {1, 0, 0}, side);
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {-1, 0, 0}, side);
  }

  // The four side walls swept along `profile`, then the top and bottom faces it leaves open.
  void Solid(const Profile& profile, const TopPattern& top) {
    for (size_t s = 0; s < profile.bands.size(); ++s) SideBand(profile, s);
    Top(profile.points.front().inset, top);
    Bottom(profile.points.back().inset, profile.bands.back().color);
  }

  // Patches on the four walls where they stand `inset` in from the collider's footprint. Each
  // is a thin closed body on the wall, so the whole stays a closed surface.
  void Patches(const PatchFn& patches, float inset) {
    constexpr float kLift = 0.006f; // its thickness: off the wall, so the two never fight
    const auto sides = Sides();
    for (int k = 0; k < 4; ++k) {
      const Side& side = sides[k];
      const float length = 2 * side.halfAlong;
      const float half = side.halfAlong - inset;
      auto at = [&](float u, float y) {
        u = std::clamp(u, 0.0f, length);
        return side.out * (side.halfOut - inset) + side.along * ((2 * u / length - 1) * half) +
               Vec3{0, std::clamp(y, -h_, 0.0f), 0};
      };
      for (const Patch& p : patches(length, k)) {
        std::vector<Vec3> outline{at(p.bottomFrom, p.bottom), at(p.bottomTo, p.bottom),
                                  at(p.topTo, p.top), at(p.topFrom, p.top)};
        if (p.bottomFrom == p.bottomTo) outline.erase(outline.begin() + 1);
        // Cut to nothing at the wall's end: no body.
        Vec3 area;
        for (size_t i = 1; i + 1 < outline.size(); ++i)
          area += engine::Cross(outline[i] - outline[0], outline[i + 1] - outline[0]);
        if (engine::Dot(area, side.out) < 1e-6f) continue;
        Prism(outline, side.out, kLift, p.color);
      }
    }
  }

  // A flat body standing `lift` out of a wall along `out`, on the polygon `base` (its corners
  // counter-clockwise seen from outside).
  void Prism(const std::vector<Vec3>& base, Vec3 out, float lift, Color c) {
    const size_t n = base.size();
    auto face = [&](const std::vector<Vec3>& poly, Vec3 normal) {
      for (size_t i = 1; i + 1 < poly.size(); ++i)
        Triangle(poly[0], poly[i], poly[i + 1], normal, c);
    };
    std::vector<Vec3> front, back;
    for (const Vec3& v : base) front.push_back(v + out * lift);
    for (size_t i = n; i-- > 0;) back.push_back(base[i]);
    face(front, out);
    face(back, out * -1.0f);
    for (size_t i = 0; i < n; ++i) {
      const Vec3 p = base[i], q = base[(i + 1) % n];
      const Vec3 edge = engine::Cross(q - p, out);
      const float len = edge.Magnitude();
      if (len <= 1e-9f) continue;
      Quad(p, q, q + out * lift, p + out * lift, edge * (1.0f / len), c);
    }
  }

  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 n, Color col) {
    const auto base = static_cast<uint32_t>(mesh_.positions.size() / 3);
    for (Vec3 p : {a, b, c}) {
      mesh_.positions.insert(mesh_.positions.end(), {p.x, p.y, p.z});
      mesh_.normals.insert(mesh_.normals.end(), {n.x, n.y, n.z});
      mesh_.colors.insert(mesh_.colors.end(), {col.r, col.g, col.b, col.a});
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
  }

  GroundMesh Take() { return std::move(mesh_); }

private:
  // A side wall seen from outside: `out` its outward normal, `along` its left-to-right direction.
  struct Side {
    Vec3 out, along;
    float halfOut, halfAlong;
  };
  std::array<Side, 4> Sides() const {
    return {{{{0, 0, 1}, {1, 0, 0}, hd_, hw_},
             {{0, 0, -1}, {-1, 0, 0}, hd_, hw_},
             {{1, 0, 0}, {0, 0, -1}, hw_, hd_},
             {{-1, 0, 0}, {0, 0, 1}, hw_, hd_}}};
  }

  // Outward normal of band s in the profile plane: x outwards, y up.
  static std::array<float, 2> BandNormal(const Profile& p, size_t s) {
    const Profile::Point &a = p.points[s], &b = p.points[s + 1];
    const float nx = a.y - b.y, ny = a.inset - b.inset, len = std::hypot(nx, ny);
    return len > 0 ? std::array<float, 2>{nx / len, ny / len} : std::array<float, 2>{1, 0};
  }
  // The normal band s uses at its point k (s or s + 1): smooth points average both bands'.
  static std::array<float, 2> PointNormal(const Profile& p, size_t s, size_t k) {
    std::array<float, 2> n = BandNormal(p, s);
    const bool hasOther = k == s ? s > 0 : s + 1 < p.bands.size();
    if (!p.points[k].smooth || !hasOther) return n;
    const std::array<float, 2> m = BandNormal(p, k == s ? s - 1 : s + 1);
    const float len = std::hypot(n[0] + m[0], n[1] + m[1]);
    if (len > 1e-4f) n = {(n[0] + m[0]) / len, (n[1] + m[1]) / len};
    return n;
  }

  void SideBand(const Profile& p, size_t s) {
    const Profile::Point &hi = p.points[s], &lo = p.points[s + 1];
    if (hi.inset == lo.inset && hi.y == lo.y) return;
    const auto nHi = PointNormal(p, s, s), nLo = PointNormal(p, s, s + 1);
    const auto sides = Sides();
    for (int k = 0; k < 4; ++k) {
      const Side& side = sides[k];
      const float length = 2 * side.halfAlong;
      auto at = [&](const Profile::Point& q, float u) {
        const float half = side.halfAlong - q.inset;
        return side.out * (side.halfOut - q.inset) + side.along * ((2 * u / length - 1) * half) +
               Vec3{0, q.y, 0};
      };
      const Vec3 up{0, 1, 0};
      const Vec3 normalHi = side.out * nHi[0] + up * nHi[1];
      const Vec3 normalLo = side.out * nLo[0] + up * nLo[1];
      for (const Mark& cell : Cells(p.bands[s], length, k))
        Quad({at(lo, cell.from), at(lo, cell.to), at(hi, cell.to), at(hi, cell.from)},
             {normalLo, normalLo, normalHi, normalHi}, cell.color);
    }
  }

  // The band cut at every mark's ends into cells, each in the colour of the last mark over it.
  static std::vector<Mark> Cells(const Profile::Band& band, float length, int side) {
    std::vector<Mark> marks = band.marks ? band.marks(length, side) : std::vector<Mark>{};
    std::vector<float> cuts{0, length};
    for (const Mark& m : marks)
      for (float u : {m.from, m.to})
        if (u > 0 && u < length) cuts.push_back(u);
    std::sort(cuts.begin(), cuts.end());
    // Two marks meeting at one point may leave cuts a rounding apart: one cut.
    cuts.erase(
        std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return b - a < 1e-5f; }),
        cuts.end());
    std::vector<Mark> cells;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      const float mid = 0.5f * (cuts[i] + cuts[i + 1]);
      Color c = band.color;
      for (const Mark& m : marks)
        if (mid > m.from && mid < m.to) c = m.color;
      cells.push_back({cuts[i], cuts[i + 1], c});
    }
    return cells;
  }

  void Top(float inset, const TopPattern& t) {
    const float x0 = -hw_ + inset, x1 = hw_ - inset, z0 = -hd_ + inset, z1 = hd_ - inset;
    auto clampX = [&](float x) { return std::clamp(x, x0, x1); };
    auto clampZ = [&](float z) { return std::clamp(z, z0, z1); };
    for (size_t i = 0; i + 1 < t.xs.size(); ++i)
      for (size_t j = 0; j + 1 < t.zs.size(); ++j) {
        const float a = clampX(t.xs[i]), b = clampX(t.xs[i + 1]);
        const float c = clampZ(t.zs[j]), d = clampZ(t.zs[j + 1]);
        if (a >= b || c >= d) continue;
        Quad({a, 0, d}, {b, 0, d}, {b, 0, c}, {a, 0, c}, {0, 1, 0},
             t.color(static_cast<int>(i), static_cast<int>(j)));
      }
  }

  void Bottom(float inset, Color c) {
    const float x0 = -hw_ + inset, x1 = hw_ - inset, z0 = -hd_ + inset, z1 = hd_ - inset;
    Quad({x0, -h_, z0}, {x1, -h_, z0}, {x1, -h_, z1}, {x0, -h_, z1}, {0, -1, 0}, c);
  }

  float hw_, hd_, h_;
  GroundMesh mesh_;
};

// The top as one cell, or a grid of cells about `cell` across painted by `color`.
TopPattern PlainTop(const Builder& b, float inset, Color c) {
  return {{-b.halfWidth() + inset, b.halfWidth() - inset},
          {-b.halfDepth() + inset, b.halfDepth() - inset},
          [c](int, int) { return c; }};
}
TopPattern GridTop(const Builder& b, float inset, float cell,
                   std::function<Color(int, int)> color) {
  const float w = 2 * (b.halfWidth() - inset), d = 2 * (b.halfDepth() - inset);
  const int nx = std::max(1, static_cast<int>(std::lround(w / cell)));
  const int nz = std::max(1, static_cast<int>(std::lround(d / cell)));
  return {Cuts(-w / 2, w / 2, nx), Cuts(-d / 2, d / 2, nz), std::move(color)};
}

// The plain look of an unknown style: a box under a band in the edge colour, slightly proud so
// its edge catches the light.
constexpr float kEdgeBand = 0.22f; // fraction of the side walls, from the top

void BandedBox(const Spec& g, Builder& b) {
  const float hw = b.halfWidth(), hd = b.halfDepth(), band = g.height * kEdgeBand;
  b.Box({-hw, -g.height, -hd}, {hw, -band, hd}, g.colorSide, g.colorSide);
  b.Box({-hw - 0.03f, -band, -hd - 0.03f}, {hw + 0.03f, 0, hd + 0.03f}, g.colorTop, g.colorEdge);
}

// A top of cells cut at `xs` and `zs` with joints of `joint` width at every inner cut: joints
// in `jointColor`, the cells painted by `cell` (i, j count cells, not joints).
TopPattern JointedTop(std::vector<float> xs, std::vector<float> zs, float joint, Color jointColor,
                      std::function<Color(int, int)> cell) {
  auto split = [joint](const std::vector<float>& cuts) {
    std::vector<float> out{cuts.front()};
    for (size_t k = 1; k + 1 < cuts.size(); ++k) {
      out.push_back(cuts[k] - joint * 0.5f);
      out.push_back(cuts[k] + joint * 0.5f);
    }
    out.push_back(cuts.back());
    return out;
  };
  return {split(xs), split(zs), [=](int i, int j) {
            if (i % 2 || j % 2) return jointColor;
            return cell(i / 2, j / 2);
          }};
}

// Cuts from a to b about `step` apart, the inner ones nudged by up to `jitter` of a step.
std::vector<float> Staggered(float a, float b, float step, float jitter, int seed) {
  const int n = std::max(1, static_cast<int>(std::lround((b - a) / step)));
  std::vector<float> out = Cuts(a, b, n);
  for (int k = 1; k < n; ++k) out[k] += (Hash01(k, seed) - 0.5f) * jitter * (b - a) / n;
  return out;
}

// Grass: a turf of mottled greens whose edge stands a little proud and hangs blades of grass
// over a brown soil dotted with pebbles.
void Grass(const Spec& g, Builder& b) {
  constexpr float kTurf = 0.14f;
  const Color dark = Mix(g.colorEdge, Color{0.1f, 0.25f, 0.05f}, 0.35f);
  Profile p(-0.03f, g.height);
  p.Down(-0.03f, -kTurf, g.colorEdge).Down(0, -kTurf, dark).Down(0, -g.height, g.colorSide);
  b.Solid(p, GridTop(b, -0.03f, 0.24f, [=](int i, int j) {
            const float v = Hash01(i + 7, j);
            return v < 0.3f    ? Mix(g.colorTop, dark, 0.35f)
                   : v > 0.85f ? Mix(g.colorTop, Color{1, 1, 0.7f}, 0.2f)
                               : g.colorTop;
          }));
  const Color pebble = Mix(g.colorSide, Color{0.2f, 0.12f, 0.06f}, 0.5f);
  const Color light = Mix(g.colorSide, Color{1, 0.9f, 0.7f}, 0.25f);
  b.Patches(
      [=](float length, int side) {
        std::vector<Patch> out;
        // Blades: narrow triangles hanging from the turf, of uneven length.
        int k = 0;
        for (float u = 0.02f; u < length - 0.05f; u += 0.09f, ++k) {
          const float len = 0.07f + 0.12f * Hash01(k, side + 3);
          out.push_back({u, u + 0.08f, -kTurf + 0.01f, u + 0.04f, u + 0.04f, -kTurf - len,
                         k % 3 ? g.colorEdge : dark});
        }
        // Pebbles in the soil.
        const float soil = g.height - kTurf - 0.25f;
        for (int n = 0; n < static_cast<int>(length / 0.45f); ++n) {
          const float u = (n + Hash01(n, side + 11)) * 0.45f;
          const float y = -kTurf - 0.22f - soil * Hash01(side, n + 5);
          out.push_back(Dot(u, y, 0.06f + 0.04f * Hash01(n, side), n % 4 ? pebble : light));
        }
        return out;
      },
      0);
}

// Stone: a row of cut slabs on top (each its own grey, dark joints between) over a wall of two
// courses of large blocks, staggered, under a proud capping.
void Stone(const Spec& g, Builder& b) {
  constexpr float kCap = 0.12f, kJoint = 0.035f;
  const Color joint = Mix(g.colorSide, Color{0.15f, 0.15f, 0.18f}, 0.55f);
  Profile p(-0.04f, g.height);
  p.Down(-0.04f, -kCap, g.colorEdge).Down(0, -kCap, joint).Down(0, -kCap - kJoint, joint);
  const float course = (g.height - kCap - 2 * kJoint) * 0.5f;
  float y = -kCap - kJoint;
  for (int row = 0; row < 2; ++row) {
    const float block = 0.9f;
    MarkFn blocks = [=](float length, int side) {
      std::vector<Mark> out;
      const float shift = row * block * 0.5f;
      for (int k = -1; shift + k * block < length; ++k) {
        const float u = shift + k * block;
        const float tone = Hash01(k + 13 * side, row + 2);
        out.push_back({u, u + kJoint, joint});
        out.push_back({u + kJoint, u + block,
                       Mix(g.colorSide, tone < 0.5f ? g.colorEdge : Color{0.35f, 0.35f, 0.4f},
                           0.15f + 0.3f * std::fabs(tone - 0.5f))});
      }
      return out;
    };
    p.Down(0, y - course, g.colorSide, std::move(blocks));
    y -= course;
    if (row == 0) {
      p.Down(0, y - kJoint, joint);
      y -= kJoint;
    }
  }
  const float x = b.halfWidth() + 0.04f, z = b.halfDepth() + 0.04f;
  // A worn, darker rim along the far side, where the top is seen against the sky.
  b.Solid(p, JointedTop(Staggered(-x, x, 0.85f, 0.3f, 5), {-z, -z + 0.12f, 0, z}, kJoint, joint,
                        [=](int i, int j) {
                          if (j == 0) return Mix(joint, g.colorTop, 0.35f);
                          return Mix(g.colorTop, g.colorEdge, 0.6f * Hash01(i, j + 41));
                        }));
}

// Wood: a deck of planks running front to back, each its own tone with dark gaps between, over
// a face of three boards with butt joints and nail heads.
void Wood(const Spec& g, Builder& b) {
  constexpr float kLip = 0.08f, kGap = 0.025f, kBoardLength = 1.7f;
  const Color gap = Mix(g.colorSide, Color{0.18f, 0.09f, 0.03f}, 0.6f);
  const Color nail = Mix(g.colorSide, Color{0.12f, 0.07f, 0.03f}, 0.7f);
  Profile p(-0.03f, g.height);
  p.Down(-0.03f, -kLip, g.colorEdge).Down(0, -kLip, gap);
  const float board = (g.height - kLip - 2 * kGap) / 3;
  float y = -kLip;
  for (int row = 0; row < 3; ++row) {
    MarkFn joints = [=](float length, int side) {
      std::vector<Mark> out;
      const float shift = (row % 2) * kBoardLength * 0.5f + 0.3f * row;
      for (int k = -1; shift + k * kBoardLength < length; ++k) {
        const float u = shift + k * kBoardLength;
        out.push_back({u, u + kGap, gap});
        out.push_back({u + kGap, u + kBoardLength,
                       Mix(g.colorSide, g.colorEdge, 0.45f * Hash01(k + 5 * side, row))});
      }
      return out;
    };
    p.Down(0, y - board, g.colorSide, std::move(joints));
    y -= board;
    if (row < 2) {
      p.Down(0, y - kGap, gap);
      y -= kGap;
    }
  }
  const float x = b.halfWidth() + 0.03f, z = b.halfDepth() + 0.03f;
  b.Solid(p, JointedTop(Cuts(-x, x, std::max(1, static_cast<int>(std::lround(2 * x / 0.45f)))),
                        {-z, z}, kGap, gap, [=](int i, int) {
                          return Mix(g.colorTop, g.colorEdge, 0.55f * Hash01(i, 77));
                        }));
  b.Patches(
      [=](float length, int) {
        std::vector<Patch> out;
        for (int row = 0; row < 3; ++row) {
          const float mid = -kLip - kGap * row - board * (row + 0.5f);
          const float shift = (row % 2) * kBoardLength * 0.5f + 0.3f * row;
          for (int k = -1; shift + k * kBoardLength < length; ++k) {
            const float u = shift + k * kBoardLength;
            for (float at : {u + 0.12f, u + kBoardLength - 0.1f})
              if (at > 0.05f && at < length - 0.05f) out.push_back(Dot(at, mid, 0.045f, nail));
          }
        }
        return out;
      },
      0);
}

// Ice: a frosted top outlined in deep blue so that it stands out from a pale sky, with lighter
// and darker panes; a deep blue rim over a clear band hung with white icicles, over blue ice.
void Ice(const Spec& g, Builder& b) {
  constexpr float kRim = 0.05f, kBand = 0.16f;
  const Color deep = Mix(g.colorSide, Color{0.1f, 0.35f, 0.6f}, 0.55f);
  const Color frost = Mix(g.colorTop, g.colorSide, 0.45f);
  // Walls face away from the light: a lighter blue keeps them ice, not slate.
  const Color wall = Mix(g.colorSide, Color{0.45f, 0.82f, 0.97f}, 0.5f);
  Profile p(-0.03f, g.height);
  p.Down(-0.03f, -kRim, deep)
      .Down(-0.03f, -kBand, g.colorEdge)
      .Down(0, -kBand, deep)
      .Down(0, -0.6f * g.height, wall)
      .Down(0, -g.height, Mix(g.colorSide, deep, 0.3f));
  const float x = b.halfWidth() + 0.03f, z = b.halfDepth() + 0.03f;
  constexpr float kOutline = 0.07f;
  // An outline round the top, then panes of frost between uneven cracks.
  const std::vector<float> inner = Staggered(-x + kOutline, x - kOutline, 0.5f, 0.6f, 9);
  std::vector<float> xs{-x};
  xs.insert(xs.end(), inner.begin(), inner.end());
  xs.push_back(x);
  // The far side's outline is the one seen against the sky: wider, so that it reads at a slant.
  const std::vector<float> zs{-z, -z + 2.5f * kOutline, -0.25f * z, 0.3f * z, z - kOutline, z};
  const int nx = static_cast<int>(xs.size()) - 1, nz = static_cast<int>(zs.size()) - 1;
  b.Solid(p,
          TopPattern{xs, zs, [=](int i, int j) {
                       if (i == 0 || j == 0 || i == nx - 1 || j == nz - 1) return deep;
                       const float v = Hash01(i, j + 23);
                       return v < 0.25f ? Mix(frost, deep, 0.25f) : v > 0.8f ? g.colorTop : frost;
                     }});
  b.Patches(
      [=](float length, int side) {
        std::vector<Patch> out;
        // Icicles of uneven length under the clear band.
        int k = 0;
        for (float u = 0.15f; u < length - 0.2f; u += 0.32f + 0.25f * Hash01(k, side), ++k) {
          const float w = 0.1f + 0.06f * Hash01(side, k);
          const float len = 0.12f + 0.22f * Hash01(k + 3, side);
          out.push_back(
              {u, u + w, -kBand + 0.005f, u + w * 0.5f, u + w * 0.5f, -kBand - len, g.colorEdge});
        }
        return out;
      },
      0);
}

// Sand: a rounded, damp nose over layered sand, grains and shells on the top.
void Sand(const Spec& g, Builder& b) {
  const Color strata = Mix(g.colorSide, g.colorEdge, 0.5f);
  Profile p(0.08f, g.height);
  p.Round(-0.03f, -0.16f, g.colorEdge)
      .Down(-0.03f, -0.28f, g.colorEdge)
      .Down(0, -0.28f, g.colorEdge)
      .Down(0, -0.5f * g.height - 0.1f, g.colorSide)
      .Down(0, -0.5f * g.height - 0.22f, strata)
      .Down(0, -g.height, g.colorSide);
  // Speckles: grains and bits of shell scattered over the sand.
  const Color grain = Mix(g.colorTop, g.colorEdge, 0.55f);
  const Color shell = Mix(g.colorTop, Color{1, 1, 1}, 0.6f);
  b.Solid(p, GridTop(b, 0.08f, 0.16f, [=](int i, int j) {
            const float v = Hash01(i, j + 31);
            return v < 0.12f ? grain : v > 0.95f ? shell : g.colorTop;
          }));
}

// Brick: a coping stone proud of the wall, one step in, then courses of bricks in the side
// colour, each brick a little different, between joints in the edge colour.
void Brick(const Spec& g, Builder& b) {
  constexpr float kCourse = 0.15f, kJoint = 0.025f, kBrick = 0.5f;
  const Color mortar = g.colorEdge;
  Profile p(-0.05f, g.height);
  p.Down(-0.05f, -0.12f, g.colorTop)
      .Down(0, -0.12f, Mix(g.colorTop, g.colorSide, 0.35f))
      .Down(0, -0.2f, Mix(g.colorTop, mortar, 0.5f))
      .Down(0.04f, -0.2f, mortar);
  float y = -0.2f;
  for (int row = 0; y > -g.height; ++row) {
    p.Down(0.04f, y - kJoint, mortar);
    y -= kJoint + kCourse;
    MarkFn bricks = [=](float length, int side) {
      std::vector<Mark> out;
      const float shift = (row % 2) * kBrick * 0.5f;
      for (int k = -1; shift + k * kBrick < length; ++k) {
        const float u = shift + k * kBrick;
        const float tone = 0.35f * Hash01(k + 17 * side, row);
        out.push_back({u, u + kJoint, mortar});
        out.push_back({u + kJoint, u + kBrick, Mix(g.colorSide, Color{0.25f, 0.1f, 0.07f}, tone)});
      }
      return out;
    };
    p.Down(0.04f, y, g.colorSide, std::move(bricks));
  }
  // The coping's far edge in shadow: the top stands out from the sky behind it.
  const float x = b.halfWidth() + 0.05f, z = b.halfDepth() + 0.05f;
  const Color shade = Mix(g.colorTop, g.colorSide, 0.5f);
  b.Solid(p, TopPattern{{-x, x}, {-z, -z + 0.1f, z}, [=](int, int j) {
                          return j == 0 ? shade : g.colorTop;
                        }});
}

// Checker: a board of light (top colour) and dark (edge colour) squares, its rim bevelled down
// to a dark frame over a body in the side colour.
void Checker(const Spec& g, Builder& b) {
  Profile p(0.08f, g.height);
  p.Down(-0.02f, -0.1f, g.colorEdge)
      .Down(-0.02f, -0.2f, g.colorEdge)
      .Down(0, -0.2f, g.colorEdge)
      .Down(0, -g.height, g.colorSide);
  b.Solid(p, GridTop(b, 0.08f, 0.38f,
                     [=](int i, int j) { return (i + j) % 2 ? g.colorEdge : g.colorTop; }));
}

// Candy: a rounded cap of icing (top colour) dripping over a body striped in the side and edge
// colours.
void Candy(const Spec& g, Builder& b) {
  Profile p(0.07f, g.height);
  p.Round(-0.04f, -0.14f, g.colorTop)
      .Down(-0.04f, -0.2f, g.colorTop)
      .Down(-0.04f, -0.3f, g.colorSide, Stripes(0.45f, 0.25f, 0.1f, g.colorTop))
      .Down(0, -0.3f, g.colorTop)
      .Down(0, -g.height, g.colorSide, Stripes(0.36f, 0.18f, 0.0f, g.colorEdge));
  b.Solid(p, PlainTop(b, 0.07f, g.colorTop));
}

// Lava: a dark crust over a glowing seam (edge colour), a rock body with glowing cracks that
// tapers underneath like a floating boulder, embers scattered over the top.
void Lava(const Spec& g, Builder& b) {
  const Color glow = g.colorEdge, rock = g.colorSide;
  MarkFn cracks = [=](float length, int side) {
    std::vector<Mark> out;
    constexpr float kSpacing = 0.7f;
    for (int k = 0; k * kSpacing < length; ++k) {
      const float u = (k + 0.15f + 0.7f * Hash01(k, side)) * kSpacing;
      out.push_back({u, u + 0.04f + 0.05f * Hash01(side, k), Mix(rock, glow, 0.85f)});
    }
    return out;
  };
  // Narrow grounds taper less, so that the underside stays a body and not a blade.
  const float taper = std::min(0.25f, 0.15f * std::min(g.width, g.depth));
  Profile p(0, g.height);
  p.Down(0, -0.12f, rock)
      .Down(0.04f, -0.12f, rock)
      .Down(0.04f, -0.17f, glow)
      .Down(0, -0.17f, rock)
      .Down(0, -0.55f * g.height, rock, cracks)
      .Down(taper, -g.height, Mix(rock, Color{0, 0, 0}, 0.3f), cracks);
  b.Solid(p, GridTop(b, 0, 0.4f, [=](int i, int j) {
            const float v = Hash01(i, j + 101);
            return v > 0.9f ? Mix(g.colorTop, glow, 0.7f) : Mix(g.colorTop, rock, v * 0.6f);
          }));
}

// Gold: a plate with a lip standing proud over a recessed velvet neck (side colour) with gold
// pilasters, on a gold foot; a velvet inlay line runs round the top.
void Gold(const Spec& g, Builder& b) {
  constexpr float kLip = 0.05f, kFoot = 0.16f;
  Profile p(-kLip, g.height);
  p.Down(-kLip, -0.14f, g.colorEdge)
      .Down(0.08f, -0.14f, Mix(g.colorEdge, g.colorSide, 0.5f))
      .Down(0.08f, kFoot - g.height, g.colorSide, Stripes(1.0f, 0.08f, 0.46f, g.colorEdge))
      .Down(-0.02f, kFoot - g.height, g.colorEdge)
      .Down(-0.02f, -g.height, g.colorEdge);
  const float x = b.halfWidth() + kLip, z = b.halfDepth() + kLip;
  const float in0 = 0.16f, in1 = 0.21f; // the inlay line's inner and outer distance from the rim
  TopPattern top{{-x, -x + in0, -x + in1, x - in1, x - in0, x},
                 {-z, -z + in0, -z + in1, z - in1, z - in0, z},
                 [=](int i, int j) {
                   const bool onLine = ((i == 1 || i == 3) && j >= 1 && j <= 3) ||
                                       ((j == 1 || j == 3) && i >= 1 && i <= 3);
                   return onLine ? g.colorSide : g.colorTop;
                 }};
  b.Solid(p, top);
}

struct StyleEntry {
  std::string_view name;
  void (*build)(const Spec&, Builder&);
};
constexpr StyleEntry kStyles[] = {
    {"grass", Grass}, {"stone", Stone},     {"wood", Wood},   {"ice", Ice},   {"sand", Sand},
    {"brick", Brick}, {"checker", Checker}, {"candy", Candy}, {"lava", Lava}, {"gold", Gold},
};
} // namespace

GroundMesh GroundMesh::Build(const GroundCatalogue::GroundSpec& ground) {
  Builder b(ground);
  auto build = BandedBox;
  for (const StyleEntry& s : kStyles)
    if (s.name == ground.style) build = s.build;
  build(ground, b);
  return b.Take();
}

bool GroundMesh::IsKnownStyle(std::string_view style) {
  return std::any_of(std::begin(kStyles), std::end(kStyles),
                     [&](const StyleEntry& s) { return s.name == style; });
}

std::shared_ptr<engine::Mesh> GroundMesh::ToMesh() && {
  return engine::Mesh::FromArrays(std::move(positions), std::move(normals), std::move(indices),
                                  std::move(colors));
}

} // namespace Zavik
