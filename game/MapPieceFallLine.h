#pragma once
// MapPieceFallLine: the guide line that hangs under the held piece from its
// spawn until its release, down to the top of the stack (or the ground) under
// it, so the player sees where it will drop.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/MapPiece.h"

namespace engine {
class MeshRenderer;
}

namespace Zavik {

class MapPieceFallLine : public engine::Component {
public:
  /// Distance between the line's segments along its local z axis.
  static constexpr float SEGMENT_SPACING = 20.0f;
  static constexpr float SHOW_SECONDS = 0.25f;
  /// Length of the line with nothing under the piece: every segment, end to end.
  static constexpr float FULL_LENGTH = 3 * SEGMENT_SPACING;

  /// Authoring step: spaces the segments (every mesh renderer on this object and its children,
  /// in hierarchy order) SEGMENT_SPACING apart along local z.
  void Reset();
  /// The piece followed, or nullptr.
  MapPiece* TargetMapPiece() const { return targetMapPiece.get(); }

protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  void Show(MapPiece* target);
  /// World distance from the piece's origin down to what it would land on (FULL_LENGTH when
  /// nothing is under it).
  float MeasureDrop(const MapPiece& piece) const;
  /// Shortens the segments so that the line ends `worldLength` below the piece.
  void SetLength(float worldLength);
  void Hide();

  engine::Ref<MapPiece> targetMapPiece;
  /// The line's segments (every mesh renderer on it and its children), in hierarchy order.
  std::vector<engine::Ref<engine::MeshRenderer>> segments;
  engine::Vec3 initialScale{1, 1, 1};
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik
