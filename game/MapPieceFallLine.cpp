#include "game/MapPieceFallLine.h"

#include "common/TransformExtension.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/DOTween.h"

namespace Zavik {

void MapPieceFallLine::Reset() {
  auto renderers = gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
  for (size_t i = 0; i < renderers.size(); ++i)
    TransformExtension::SetLocalPositionZ(renderers[i]->transform(),
                                          SEGMENT_SPACING * static_cast<float>(i));
}

void MapPieceFallLine::Start() {
  initialScale = transform().localScale();
  subscriptions.Add(MapPiece::OnSpawnEvent::ReceiveGlobal(
      [this](MapPiece::OnSpawnEvent& e) { Show(e.MapPiece()); }));
  subscriptions.Add(
      MapPiece::OnFallEvent::ReceiveGlobal([this](MapPiece::OnFallEvent&) { Hide(); }));
}

void MapPieceFallLine::OnDestroy() {
  subscriptions.Clear();
}

void MapPieceFallLine::Show(MapPiece* target) {
  targetMapPiece = target;
  gameObject().SetActive(true);
  transform().SetLocalScale({0, 0, 0});
  engine::DOScale(&transform(), initialScale, SHOW_SECONDS).SetGameClock();
  if (target) transform().SetPosition(target->transform().position());
}

void MapPieceFallLine::Hide() {
  gameObject().SetActive(false);
}

void MapPieceFallLine::LateUpdate() {
  MapPiece* target = targetMapPiece.get();
  if (!target) {
    Hide();
    return;
  }
  transform().SetPosition(target->transform().position());
}

} // namespace Zavik
