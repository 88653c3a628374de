/*
 * Finds a renderer's world box by growing it around transformed corners.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  if (!mesh_ || mesh_->vertexCount() == 0) return {transform().position(), {}};
  const Bounds& b = mesh_->bounds();
  Mat4 m = transform().localToWorldMatrix();
  Vec3 lo = b.min(), hi = b.max();
  Bounds out{m.MultiplyPoint(lo), {}};
  // Bits 0, 1 and 2 of i choose max over min in x, y and z; corner 0 seeded the box.
  for (int i = 1; i < 8; ++i) {
    Vec3 c{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    out.Encapsulate(m.MultiplyPoint(c));
  }
  return out;
}

} // namespace engine
