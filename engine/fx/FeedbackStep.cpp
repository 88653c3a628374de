/*
 * Fills in only the fields each kind of step needs and leaves the rest at the struct's defaults; a
 * burst thus gets size 0.12 and gravity 9.8 unless the caller changes the returned step.
 */
#include "engine/fx/FeedbackStep.h"

#include <utility>

namespace engine {

FeedbackStep FeedbackStep::Burst(int count, float speed, float lifetime, Color color, float delay) {
  FeedbackStep s;
  s.kind = Kind::ParticleBurst;
  s.count = count;
  s.speed = speed;
  s.duration = lifetime;
  s.color = color;
  s.delay = delay;
  return s;
}

FeedbackStep FeedbackStep::Punch(Ref<Transform> target, float amount, float duration, float delay) {
  FeedbackStep s;
  s.kind = Kind::ScalePunch;
  // Kept as a handle and resolved when the step runs, so a target destroyed during the delay just
  // means no punch.
  s.target = target;
  s.amount = amount;
  s.duration = duration;
  s.delay = delay;
  return s;
}

FeedbackStep FeedbackStep::Vibrate(float duration, float strength, float delay) {
  FeedbackStep s;
  s.kind = Kind::Vibration;
  s.duration = duration;
  s.strength = strength;
  s.delay = delay;
  return s;
}

FeedbackStep FeedbackStep::Sound(AudioClipPtr clip, float volume, float delay) {
  FeedbackStep s;
  s.kind = Kind::Sound;
  s.clip = std::move(clip);
  s.volume = volume;
  s.delay = delay;
  return s;
}

} // namespace engine
