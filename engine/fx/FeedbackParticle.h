#pragma once
// FeedbackParticle: one small cube of a feedback burst. It flies on its own
// (the player that spawned it may be gone), shrinks and fades over its life and
// destroys its object at the end. The player that spawns it gives the object an
// unlit cube to draw.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FeedbackParticle : public Component {
public:
  FeedbackParticle(Vec3 velocity, float lifetime, float gravity, Color color);

  Vec3 velocity() const { return velocity_; }
  /// Colour with the alpha faded over the particle's life.
  Color color() const;
  /// Fraction of the life spent, 0..1.
  float progress() const;

  void Awake() override;
  void Update() override;

private:
  Vec3 velocity_;
  float lifetime_;
  float gravity_;
  Color color_;
  float age_ = 0;
  Vec3 startScale_{1, 1, 1};
};

} // namespace engine
