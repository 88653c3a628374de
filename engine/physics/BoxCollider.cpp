/*
 * Each setter stores its value first, then calls GeometryChanged to announce the new shape.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(Vec3 c) {
  center_ = c;
  GeometryChanged();
}

void BoxCollider::SetSize(Vec3 s) {
  size_ = s;
  GeometryChanged();
}

} // namespace engine
