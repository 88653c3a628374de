/*
 * Derives the vertical view from screen shape, ground footprint and camera distance, and writes it
 * to the camera. Apply and ViewWidthAtPieces both go through FieldOfView, so the reported width
 * matches the view even before Apply has run.
 */
#include "game/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "game/GroundManager.h"
#include "game/GroundMesh.h"

namespace Zavik {

namespace {
constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
} // namespace

float CameraFraming::FieldOfViewFor(float aspect, float width, float distance, float minFov) {
  if (aspect <= 0 || distance <= 0) return minFov;
  // Width 9.6 at aspect 0.5 gives a half height of 9.6; at distance 10 that needs about 87.7
  // degrees.
  const float halfHeight = width * 0.5f / aspect;
  return std::max(minFov, 2.0f * std::atan(halfHeight / distance) * kDeg);
}

float CameraFraming::FieldOfViewForGround(float aspect, engine::Vec2 footprint, float cameraZ,
                                          float minFov, float margin, float minWidth) {
  // The mesh may stand a little proud of the collider's box all round.
  const float overhang = GroundMesh::kMaxOverhang;
  const float width = footprint.x + 2 * (overhang + margin);
  // The front edge is nearer than z = 0, so it needs a wider angle. If the camera is over the
  // ground this is zero or less, and FieldOfViewFor falls back to `minFov`.
  const float nearest = cameraZ - (footprint.y * 0.5f + overhang);
  return std::max(FieldOfViewFor(aspect, width, nearest, minFov),
                  FieldOfViewFor(aspect, minWidth, cameraZ, minFov));
}

float CameraFraming::FieldOfView() const {
  const engine::Camera* cam = camera.get();
  if (!cam) return minFieldOfView;
  const engine::Vec2 footprint =
      grounds ? grounds->EquippedFootprint() : GroundManager::DEFAULT_FOOTPRINT;
  // The ground stands in the plane z = 0, in front of the camera.
  return FieldOfViewForGround(cam->aspect(), footprint, cam->transform().position().z,
                              minFieldOfView, sideMargin, minFrameWidth);
}

float CameraFraming::ViewWidthAtPieces() const {
  const engine::Camera* cam = camera.get();
  if (!cam) return 0;
  const float distance = cam->transform().position().z;
  // Dividing by kDeg turns degrees back into radians.
  return 2 * distance * std::tan(FieldOfView() * 0.5f / kDeg) * cam->aspect();
}

void CameraFraming::Apply() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const float fov = FieldOfView();
  if (cam->fieldOfView != fov) cam->fieldOfView = fov;
}

} // namespace Zavik
