/*
 * Builds alpha tweens from a getter and a setter that both hold a Ref and test it on use, so a
 * widget destroyed midway reads as 0 and is no longer written.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::tween {

Tween Fade(Ref<CanvasGroup> group, float end, float duration) {
  return To(
      Ref<Object>(group.get()), [group] { return group ? group->alpha() : 0.0f; },
      [group](float a) {
        if (group) group->SetAlpha(a);
      },
      end, duration);
}

Tween Fade(Ref<Graphic> graphic, float end, float duration) {
  return To(
      Ref<Object>(graphic.get()), [graphic] { return graphic ? graphic->alpha() : 0.0f; },
      [graphic](float a) {
        if (graphic) graphic->SetAlpha(a);
      },
      end, duration);
}

} // namespace engine::tween
