/*
 * Opens the camera's vertical view, whenever it is applied, just far enough for a given world
 * width to fit the current screen shape.
 */
#include "game/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace Zavik {

float CameraFraming::FieldOfViewFor(float aspect, float width, float distance, float minFov) {
  if (aspect <= 0 || distance <= 0) return minFov;
  constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
  // Half the width over the aspect: 9.6 at aspect 0.5 needs a half height of 9.6.
  const float halfHeight = width * 0.5f / aspect;
  return std::max(minFov, 2.0f * std::atan(halfHeight / distance) * kDeg);
}

void CameraFraming::Apply() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  // The ground stands in the plane z = 0, in front of the camera.
  const float distance = cam->transform().position().z;
  const float fov = FieldOfViewFor(cam->aspect(), frameWidth, distance, minFieldOfView);
  if (cam->fieldOfView != fov) cam->fieldOfView = fov;
}

} // namespace Zavik
