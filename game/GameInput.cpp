/*
 * Subscribes to pointer events in Start and republishes them as global messages, so nothing here
 * touches the piece or the game state. A drag goes through a camera raycast against the layers in
 * layerNames, while a tap or release carries no position and is published directly.
 */
#include "game/GameInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/input/ObservableEventTrigger.h"
#include "engine/physics/Physics.h"
#include "engine/reactive/Lifetime.h"
#include "engine/render/Camera.h"

namespace Zavik {

GameInput::GameInput() : layerNames{"InputHit"} {}

void GameInput::Start() {
  auto* trigger = gameObject().AddComponent<engine::ObservableEventTrigger>();
  engine::AddTo(trigger->OnPointerClickAsObservable().Subscribe(
                    [](const engine::PointerEventData&) { DragEnd::Instance().PublishGlobal(); }),
                *this);
  engine::AddTo(
      trigger->OnBeginDragAsObservable().Subscribe([](const engine::PointerEventData&) {}), *this);
  engine::AddTo(trigger->OnDragAsObservable().Subscribe(
                    [this](const engine::PointerEventData& e) { RaycastToMapPieceAreaPlane(e); }),
                *this);
  engine::AddTo(trigger->OnEndDragAsObservable().Subscribe(
                    [](const engine::PointerEventData&) { DragEnd::Instance().PublishGlobal(); }),
                *this);
}

void GameInput::RaycastToMapPieceAreaPlane(const engine::PointerEventData& e) {
  // Without a camera, drags are ignored but taps and releases still publish DragEnd.
  if (!gameCamera) return;
  const engine::Ray ray = gameCamera->ScreenPointToRay(e.position);
  uint32_t mask = 0;
  for (const std::string& name : layerNames)
    mask |= engine::Layers::Bit(engine::Layers::NameToLayer(name));
  const int n = engine::Physics::RaycastNonAlloc(ray, raycastHits.data(), RAYCAST_HIT_CAPACITY,
                                                 RAYCAST_DISTANCE, mask);
  // One message per hit: a ray that misses publishes nothing, so the piece keeps its place, and
  // with several hits GameStateInput ends at the x of the last.
  for (int i = 0; i < n; ++i) DragEvent::Instance(raycastHits[size_t(i)].point).PublishGlobal();
}

} // namespace Zavik
