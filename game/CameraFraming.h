#pragma once
// CameraFraming: keeps the whole width of the equipped ground in view on every
// screen shape. The view always spans at least `minFrameWidth` at the pieces'
// plane (room beside a narrow ground for a stack that overhangs it), with a
// vertical view of at least 60 degrees; where the ground's front corners,
// nearest the camera, need more (taller screens, wider grounds), the vertical
// view opens just enough for them to fit with a margin each side.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Zavik {

class GroundManager;

class CameraFraming : public engine::Component {
public:
  /// The camera framed.
  engine::Ref<engine::Camera> camera;
  /// Where the equipped ground's footprint is read; without it the default ground's is framed.
  engine::Ref<GroundManager> grounds;
  /// The vertical view on screens wide enough (degrees).
  float minFieldOfView = 60.0f;
  /// Air kept beside each end of the ground's front corners (world units).
  float sideMargin = 0.3f;
  /// The least width in view at z = 0, whatever the ground.
  float minFrameWidth = 9.6f;

  /// The vertical view (degrees) that shows `width` at `distance` on a screen of `aspect`
  /// (width / height), never below `minFov`.
  static float FieldOfViewFor(float aspect, float width, float distance, float minFov);
  /// The vertical view (degrees) that shows a ground of `footprint` (width, depth), centred
  /// below a camera `cameraZ` in front of it, whole with `margin` beside each end (its front
  /// corners, nearest the camera, are the widest part on screen), and at least `minWidth`
  /// across at z = 0.
  static float FieldOfViewForGround(float aspect, engine::Vec2 footprint, float cameraZ,
                                    float minFov, float margin, float minWidth);
  /// The vertical view for the screen and the equipped ground now.
  float FieldOfView() const;
  /// World width the view spans across the screen at z = 0 (the plane of the pieces).
  float ViewWidthAtPieces() const;
  /// Sets the camera's view for the screen now.
  void Apply();

protected:
  void Start() override { Apply(); }
  /// Before drawing; touches of the next frame then cast through the same view.
  void LateUpdate() override { Apply(); }
};

} // namespace Zavik
