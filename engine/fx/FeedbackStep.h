#pragma once
// FeedbackStep: one authored step of a feedback sequence — a particle burst,
// a scale punch, a vibration or a sound — started `delay` seconds after the
// sequence is played. Build steps with the named constructors below.

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct FeedbackStep {
  enum class Kind { ParticleBurst, ScalePunch, Vibration, Sound };

  Kind kind = Kind::Vibration;
  /// Seconds after PlayFeedbacks at which the step runs.
  float delay = 0;
  /// Particle life, punch length or rumble length, seconds.
  float duration = 0.1f;

  // ParticleBurst: `count` cubes of edge `size` fly out at `speed` from the played position and
  // shrink away over `duration`. Intensity scales the count and the speed.
  int count = 12;
  float speed = 3.0f;
  float size = 0.12f;
  Color color{1, 1, 1, 1};
  /// Downward pull on the particles, units/s².
  float gravity = 9.8f;

  // ScalePunch: `target` swells by `amount` (0.2 = 20 %) and settles back over `duration`.
  // Intensity scales the amount.
  Ref<Transform> target;
  float amount = 0.2f;

  // Vibration: rumble at `strength` 0..1 for `duration`. Intensity scales the strength.
  float strength = 1.0f;

  // Sound: `clip` once at `volume`. Intensity scales the volume.
  AudioClipPtr clip;
  float volume = 1.0f;

  /// A burst of `count` particles; see the fields for the rest.
  static FeedbackStep Burst(int count, float speed, float lifetime, Color color, float delay = 0);
  /// A punch of `target`'s local scale.
  static FeedbackStep Punch(Ref<Transform> target, float amount, float duration, float delay = 0);
  /// A rumble.
  static FeedbackStep Vibrate(float duration, float strength, float delay = 0);
  /// A one-shot sound.
  static FeedbackStep Sound(AudioClipPtr clip, float volume = 1.0f, float delay = 0);
};

} // namespace engine
