#include "game/MapPieceFallLine.h"

#include <algorithm>

#include "common/TransformExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace Zavik {

void MapPieceFallLine::Reset() {
  auto renderers = gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
  for (size_t i = 0; i < renderers.size(); ++i)
    TransformExtension::SetLocalPositionZ(renderers[i]->transform(),
                                          SEGMENT_SPACING * static_cast<float>(i));
}

void MapPieceFallLine::Start() {
  initialScale = transform().localScale();
  // The segments are fixed children: found once, so that following the piece allocates nothing.
  for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    segments.emplace_back(r);
  subscriptions.Add(MapPiece::OnSpawnEvent::ReceiveGlobal(
      [this](MapPiece::OnSpawnEvent& e) { Show(e.MapPiece()); }));
  subscriptions.Add(
      MapPiece::OnFallEvent::ReceiveGlobal([this](MapPiece::OnFallEvent&) { Hide(); }));
}

void MapPieceFallLine::OnDestroy() {
  subscriptions.Clear();
}

float MapPieceFallLine::MeasureDrop(const MapPiece& piece) const {
  const engine::Vec3 at = piece.transform().position();
  const engine::MeshRenderer* mesh = piece.meshRenderer.get();
  const float bottom = mesh ? mesh->bounds().min().y : at.y;
  // Straight down from just under the piece to whatever it would land on: the stack or the
  // ground. The touch surface, the spawn zone and the game-over volume are not in the way.
  const uint32_t mask = engine::Layers::kAll &
                        ~(engine::Layers::GetMask({Constants::LAYER_INPUT_HIT,
                                                   Constants::LAYER_SPAWN_ZONE, "Ignore Raycast"}));
  engine::RaycastHit hit;
  // The mask does not exclude other pieces or this one, so the 0.01 gap keeps the start clear of
  // the piece's own underside.
  const engine::Ray ray{{at.x, bottom - 0.01f, at.z}, {0, -1, 0}};
  if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, mask,
                                engine::QueryTriggerInteraction::Ignore))
    return FULL_LENGTH;
  // Counted from the origin, not from the ray's start: origin at 10 and a hit at 2 give 8, capped
  // at 60.
  return std::min(FULL_LENGTH, at.y - hit.point.y);
}

void MapPieceFallLine::SetLength(float worldLength) {
  // The segments are laid end to end; the line ends where the drop does.
  const float scale = initialScale.z > 0 ? initialScale.z : 1.0f;
  const float length = worldLength / scale;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i]) continue;
    engine::Transform& seg = segments[i]->transform();
    const float part =
        std::clamp(length - SEGMENT_SPACING * static_cast<float>(i), 0.0f, SEGMENT_SPACING);
    seg.gameObject().SetActive(part > 0);
    const engine::Vec3 s = seg.localScale();
    if (part > 0 && s.z != part) seg.SetLocalScale({s.x, s.y, part});
  }
}

void MapPieceFallLine::Show(MapPiece* target) {
  targetMapPiece = target;
  gameObject().SetActive(true);
  transform().SetLocalScale({0, 0, 0});
  engine::tween::Scale(&transform(), initialScale, SHOW_SECONDS).SetGameClock();
  if (target) {
    transform().SetPosition(target->transform().position());
    SetLength(MeasureDrop(*target));
  }
}

void MapPieceFallLine::Hide() {
  // The subscriptions stay in place, so the next spawn message can show the line again.
  gameObject().SetActive(false);
}

void MapPieceFallLine::LateUpdate() {
  MapPiece* target = targetMapPiece.get();
  // The reference is empty once the piece is destroyed, for example when a restart clears the
  // pieces.
  if (!target) {
    Hide();
    return;
  }
  transform().SetPosition(target->transform().position());
  SetLength(MeasureDrop(*target));
}

} // namespace Zavik
