#pragma once
// Tweens of UI values on the engine's tween facility. They stop silently when
// their widget is destroyed.
//   co_await engine::tween::Fade(scoreGroup, 1.0f, 0.25f);

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

namespace tween {

/// Tweens a canvas group's alpha to `end`.
Tween Fade(Ref<CanvasGroup> group, float end, float duration);
/// Tweens an image's (or text's) colour alpha to `end`.
Tween Fade(Ref<Graphic> graphic, float end, float duration);

} // namespace tween

} // namespace engine
