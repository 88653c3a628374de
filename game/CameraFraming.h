#pragma once
// CameraFraming: keeps the whole width of the ground in view on every screen
// shape. The camera's vertical view is 60 degrees wherever that already shows
// `frameWidth` at the ground's depth (a 9:16 phone, a 3:4 tablet); on taller
// screens (up to 9:21) the vertical view opens just enough for the width to
// fit, so the ground's two ends stay on screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Zavik {

class CameraFraming : public engine::Component {
public:
  /// The camera framed.
  engine::Ref<engine::Camera> camera;
  /// The vertical view on screens wide enough (degrees).
  float minFieldOfView = 60.0f;
  /// World width that stays in view at z = 0: the widest ground (9) with a margin each side.
  float frameWidth = 9.6f;

  /// The vertical view (degrees) that shows `width` at `distance` on a screen of `aspect`
  /// (width / height), never below `minFov`.
  static float FieldOfViewFor(float aspect, float width, float distance, float minFov);
  /// Sets the camera's view for the screen now.
  void Apply();

protected:
  void Start() override { Apply(); }
  /// Before drawing; touches of the next frame then cast through the same view.
  void LateUpdate() override { Apply(); }
};

} // namespace Zavik
