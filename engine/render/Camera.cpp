/*
 * Converts between world space and top-left-origin screen pixels for perspective and orthographic
 * views. The matrices are rebuilt from the object's pose and the public fields on each call, so
 * changes to either take effect at once. Points and rays pass through normalised device
 * coordinates, where y grows upwards.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* c : Live())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return Live().empty() ? nullptr : Live().front();
}

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Mat4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps a scaled object from stretching the view.
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

namespace {
// Pixels (top-left origin) → normalised device coordinates.
Vec2 ToNdc(Vec2 p) {
  // On a 1000-pixel-wide screen x = 250 gives -0.5; y is flipped, so the top row gives +1.
  return {p.x / Screen::width() * 2.0f - 1.0f, 1.0f - p.y / Screen::height() * 2.0f};
}
} // namespace

Ray Camera::ScreenPointToRay(Vec2 p) const {
  Vec2 ndc = ToNdc(p);
  Mat4 inv = (projectionMatrix() * worldToCameraMatrix()).Inverse();
  auto unproject = [&](float z) {
    Vec4 v = inv.Multiply({ndc.x, ndc.y, z, 1});
    // Dividing by w undoes the perspective; depths -1 and 1 are the near and far planes.
    return Vec3{v.x, v.y, v.z} / v.w;
  };
  Vec3 nearP = unproject(-1), farP = unproject(1);
  return {nearP, (farP - nearP).Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 c = worldToCameraMatrix().MultiplyPoint(w);
  Vec4 clip = projectionMatrix().Multiply({c.x, c.y, c.z, 1});
  // A point with w = 0 has no projection; the zero factor puts it at the screen centre instead of
  // dividing by zero.
  float iw = clip.w != 0 ? 1.0f / clip.w : 0.0f;
  float nx = clip.x * iw, ny = clip.y * iw;
  return {(nx + 1) * 0.5f * Screen::width(), (1 - ny) * 0.5f * Screen::height(), -c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const {
  Vec2 ndc = ToNdc({p.x, p.y});
  Vec3 local;
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    local = {ndc.x * w, ndc.y * h, -p.z};
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Half the view's height at distance p.z is t * p.z: with a 90 degree field of view, 10 units
    // away, the top edge lies 10 units up.
    local = {ndc.x * t * aspect() * p.z, ndc.y * t * p.z, -p.z};
  }
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::One())
      .MultiplyPoint(local);
}

} // namespace engine
