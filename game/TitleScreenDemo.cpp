/*
 * Lifts the children at once and lets staggered relative tweens bring them down, keeping the
 * tweens so that a replay can complete them first.
 */
#include "game/TitleScreenDemo.h"

#include "common/TransformExtension.h"
#include "engine/tween/Tweens.h"

namespace Zavik {

void TitleScreenDemo::Play() {
  FinishDrops();
  engine::Transform* parent = root.get();
  if (!parent) return;
  const int n = parent->childCount();
  for (int k = 0; k < n; ++k) {
    engine::Transform* child = parent->GetChild(n - 1 - k);
    TransformExtension::AddLocalPositionY(*child, DropHeight);
    // With three children, the last starts at 0 s, the middle one at 0.025 s and the first at 0.05
    // s.
    drops.push_back(engine::tween::LocalMoveY(child, -DropHeight, DropDuration)
                        .SetRelative()
                        .SetEase(engine::Ease::OutSine)
                        .SetDelay(static_cast<float>(k) * DropInterval));
  }
}

void TitleScreenDemo::FinishDrops() {
  for (const engine::Tween& t : drops) t.Kill(true);
  drops.clear();
}

void TitleScreenDemo::OnDestroy() {
  drops.clear();
}

} // namespace Zavik
