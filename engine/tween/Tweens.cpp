/*
 * Builds value tweens and sequences and registers each core at once; the first step comes in a
 * later frame, so setters chained at creation still take effect.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

Tween To(FloatGetter getter, FloatSetter setter, float end, float duration) {
  // An empty target turns the life check off, so whatever the getter and setter capture must
  // outlive the tween.
  return To(Ref<Object>(), std::move(getter), std::move(setter), end, duration);
}

Tween To(Ref<Object> target, FloatGetter getter, FloatSetter setter, float end, float duration) {
  auto core = std::make_shared<detail::ValueTween<float>>(target, std::move(getter),
                                                          std::move(setter), end);
  core->duration = duration;
  return Tween(detail::Register(core));
}

Tween To(Ref<Object> target, Vec3Getter getter, Vec3Setter setter, Vec3 end, float duration) {
  auto core =
      std::make_shared<detail::ValueTween<Vec3>>(target, std::move(getter), std::move(setter), end);
  core->duration = duration;
  return Tween(detail::Register(core));
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // The start is fixed by value; with SetRelative, from 2 and to 5 ends at 7.
  return To([from] { return from; }, std::move(onValue), to, duration);
}

engine::Sequence Sequence() {
  return engine::Sequence(detail::Register(std::make_shared<detail::SequenceCore>()));
}

} // namespace engine::tween
