#pragma once
// Entry points for building tweens that are not Transform tweens, and the one
// header the game includes for tweening.
//   tween::To([&] { return coin; }, [&](float v) { coin = v; }, coin + reward, 0.5f)
//       .OnUpdate([&] { text->SetText(std::to_string(int(coin))); });
//   tween::To(Ref<Object>(group), [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); },
//             1.0f, 0.25f);   // a fade that stops when the group is destroyed

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"

namespace engine::tween {

using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using Vec3Getter = std::function<Vec3()>;
using Vec3Setter = std::function<void(Vec3)>;

/// Tweens a float from getter() (read when the tween starts) to `end`.
Tween To(FloatGetter getter, FloatSetter setter, float end, float duration);
/// As To, but stops silently once `target` is destroyed (for fades of widgets and the like).
Tween To(Ref<Object> target, FloatGetter getter, FloatSetter setter, float end, float duration);
/// Tweens a Vec3 from getter() to `end`; stops silently once `target` (if set) is destroyed.
Tween To(Ref<Object> target, Vec3Getter getter, Vec3Setter setter, Vec3 end, float duration);
/// Calls `onValue` with values running from `from` to `to` (a virtual float).
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
/// A new, empty sequence.
engine::Sequence Sequence();

} // namespace engine::tween
