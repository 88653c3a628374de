#pragma once
// Camera: a perspective (or orthographic) view along the object's -z axis,
// y up. Screen points are pixels with the origin at the top-left corner and y
// growing downwards, like pointer events; the aspect follows the Screen.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LiveComponent.h"

namespace engine {

enum class CameraClear { SolidColor, VerticalGradient };

class Camera : public LiveComponent<Camera> {
public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  /// Half of the view's height in world units when orthographic.
  float orthographicSize = 5.0f;
  CameraClear clearMode = CameraClear::VerticalGradient;
  /// Solid clear colour, and the gradient's bottom colour.
  Color backgroundColor = Color::Hex(0xDDEFF7);
  /// The gradient's top colour.
  Color backgroundTopColor = Color::Hex(0x8FC9EA);
  /// Width / height; 0 follows the Screen.
  float aspectOverride = 0.0f;

  /// The main camera: the first live camera tagged "MainCamera", else the first live camera,
  /// else nullptr.
  static Camera* main();

  float aspect() const;
  /// World → camera space (the inverse of the object's world pose; scale ignored).
  Mat4 worldToCameraMatrix() const;
  /// Camera space → clip space (GL conventions, depth -1..1).
  Mat4 projectionMatrix() const;

  /// Ray from the camera through screen point `p` (pixels, top-left origin): origin on the near
  /// plane, unit direction.
  Ray ScreenPointToRay(Vec2 p) const;
  /// Screen pixels of world point `w`; z is the distance in front of the camera along its view
  /// axis (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 w) const;
  /// The world point at screen pixel (p.x, p.y) and distance p.z in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 p) const;
};

} // namespace engine
