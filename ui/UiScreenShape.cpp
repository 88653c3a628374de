/*
 * Picks the width-or-height match for two canvases from the current screen size, each against its
 * own reference resolution.
 */
#include "ui/UiScreenShape.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PopupManager.h"

namespace Zavik::UI {

float UiScreenShape::MatchFor(engine::Vec2 screen, engine::Vec2 reference) {
  if (screen.y <= 0 || reference.y <= 0) return 0;
  // Against 1080x1920 (0.5625), 1080x2400 gives 0.45 and so 0, while 1536x2048 gives 0.75 and so
  // 1; an equal shape also gives 1.
  return screen.x / screen.y < reference.x / reference.y ? 0.0f : 1.0f;
}

void UiScreenShape::Apply() {
  const engine::Vec2 screen = engine::Canvas::ScreenSize();
  if (engine::Canvas* c = canvas.get())
    c->matchWidthOrHeight = MatchFor(screen, c->referenceResolution);
  if (auto* popups = engine::PopupManager::Root().GetComponent<engine::Canvas>())
    popups->matchWidthOrHeight = MatchFor(screen, popups->referenceResolution);
}

} // namespace Zavik::UI
