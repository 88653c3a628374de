#pragma once
// GameInput: turns touches on the play area into messages. Each drag movement
// becomes the world point where the touch ray meets the invisible input
// surface (DragEvent); a tap or the end of a drag becomes DragEnd.

#include <array>
#include <string>
#include <vector>

#include "common/BrokerMessage.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}

namespace Zavik {

class GameInput : public engine::Component {
public:
  /// The touch ray hit the input surface at `TouchPos`, during a drag.
  class DragEvent : public Common::BrokerMessage<DragEvent, engine::Vec3> {
  public:
    engine::Vec3 TouchPos() const { return param1; }
  };
  /// A tap on the play area, or the end of a drag that began on it.
  class DragEnd : public Common::BrokerMessage<DragEnd> {};

  static constexpr int RAYCAST_HIT_CAPACITY = 100;
  static constexpr float RAYCAST_DISTANCE = 1000.0f;

  GameInput();

  /// The camera through which touches are cast (set in the scene).
  engine::Ref<engine::Camera> gameCamera;

protected:
  void Start() override;

private:
  void RaycastToMapPieceAreaPlane(const engine::PointerEventData& e);

  std::vector<std::string> layerNames;
  std::array<engine::RaycastHit, RAYCAST_HIT_CAPACITY> raycastHits{};
};

} // namespace Zavik
