#pragma once
// Ready-made meshes for grounds, lines, markers and particles. Each call
// returns a shared instance made once per process.

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
  /// Unit cube centred at the origin (edges 1), flat normals.
  static std::shared_ptr<Mesh> Cube();
  /// Unit quad in the xy plane centred at the origin, facing +z, uvs 0..1.
  static std::shared_ptr<Mesh> Quad();
  /// Cylinder of radius 0.5 and height 1 along y, centred, with caps.
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);
  /// Sphere of radius 0.5 (uv sphere).
  static std::shared_ptr<Mesh> Sphere(int segments = 24);
};

} // namespace engine
