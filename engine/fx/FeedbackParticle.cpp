/*
 * Ages the particle each frame, moves it under gravity, shrinks it from the scale it had on waking
 * and destroys its object once its life is spent.
 */
#include "engine/fx/FeedbackParticle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// The 0.01 s floor keeps progress() from dividing by zero.
FeedbackParticle::FeedbackParticle(Vec3 velocity, float lifetime, float gravity, Color color)
    : velocity_(velocity), lifetime_(std::max(lifetime, 0.01f)), gravity_(gravity), color_(color) {}

float FeedbackParticle::progress() const {
  return std::min(age_ / lifetime_, 1.0f);
}

Color FeedbackParticle::color() const {
  Color c = color_;
  c.a *= 1.0f - progress();
  return c;
}

void FeedbackParticle::Awake() {
  // Read once, so the size must be set before the object wakes.
  startScale_ = transform().localScale();
}

void FeedbackParticle::Update() {
  float dt = Time::deltaTime();
  age_ += dt;
  velocity_.y -= gravity_ * dt;
  transform().SetPosition(transform().position() + velocity_ * dt);
  // Shrinking reads as fading even where the material has no transparency.
  transform().SetLocalScale(startScale_ * (1.0f - progress()));
  if (age_ >= lifetime_) Destroy(&gameObject());
}

} // namespace engine
