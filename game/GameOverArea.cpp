/*
 * Announces the game over for whatever enters, before the tag is looked at; only an object tagged
 * as a map piece is then stopped and hidden.
 */
#include "game/GameOverArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Constants.h"
#include "game/MapPiece.h"
#include "game/MyEvents.h"

namespace Zavik {

void GameOverArea::OnTriggerEnter(engine::Collider& other) {
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  engine::GameObject& o = other.gameObject();
  if (!o.CompareTag(Constants::TAG_MAP_PIECE)) return;
  if (MapPiece* piece = o.GetComponent<MapPiece>()) {
    piece->Stop();
    piece->HideFallen();
  }
}

} // namespace Zavik
