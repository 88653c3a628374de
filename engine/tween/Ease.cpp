/*
 * Turns linear progress into eased progress. Evaluate answers 0 and 1 itself and passes what lies
 * between to Raw, which picks the curve. Most curves exist only in their ease-in form; Out and
 * InOut derive the other two by mirroring it. Back and elastic curves leave the range 0 to 1 on
 * the way, so setters must cope with that.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // Penner's 10% overshoot
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot over half the time

// Four parabolas that meet at height 1: the first reaches it at t = 1 / 2.75, and the later ones
// dip to 0.75, 0.9375 and 0.984375 between touches.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Runs `in` at double speed and half height, then its point mirror: with Pow2, t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
float InOut(float (*in)(float), float t) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float Pow2(float t) {
  return t * t;
}
float Pow3(float t) {
  return t * t * t;
}
float Pow4(float t) {
  return Pow2(t) * Pow2(t);
}
float Pow5(float t) {
  return Pow4(t) * t;
}
float InSine(float t) {
  return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
  return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
  // The max keeps a t above 1 from making sqrt return NaN.
  return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t) {
  // Negative early on: about -0.088 at t = 0.5.
  return t * t * ((kBack + 1) * t - kBack);
}
float InElastic(float t) {
  if (t == 0 || t == 1) return t;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}
float Out(float (*in)(float), float t) {
  return 1 - in(1 - t);
}

float Raw(Ease e, float t) {
  switch (e) {
  case Ease::Linear:
    return t;
  case Ease::InSine:
    return InSine(t);
  case Ease::OutSine:
    return std::sin(t * kPi / 2);
  case Ease::InOutSine:
    return -(std::cos(kPi * t) - 1) / 2;
  case Ease::InQuad:
    return Pow2(t);
  case Ease::OutQuad:
    return Out(Pow2, t);
  case Ease::InOutQuad:
    return InOut(Pow2, t);
  case Ease::InCubic:
    return Pow3(t);
  case Ease::OutCubic:
    return Out(Pow3, t);
  case Ease::InOutCubic:
    return InOut(Pow3, t);
  case Ease::InQuart:
    return Pow4(t);
  case Ease::OutQuart:
    return Out(Pow4, t);
  case Ease::InOutQuart:
    return InOut(Pow4, t);
  case Ease::InQuint:
    return Pow5(t);
  case Ease::OutQuint:
    return Out(Pow5, t);
  case Ease::InOutQuint:
    return InOut(Pow5, t);
  case Ease::InExpo:
    return InExpo(t);
  case Ease::OutExpo:
    return Out(InExpo, t);
  case Ease::InOutExpo:
    return InOut(InExpo, t);
  case Ease::InCirc:
    return InCirc(t);
  case Ease::OutCirc:
    return Out(InCirc, t);
  case Ease::InOutCirc:
    return InOut(InCirc, t);
  case Ease::InBack:
    return InBack(t);
  case Ease::OutBack:
    return Out(InBack, t);
  case Ease::InOutBack: {
    // InOut(InBack, t) would halve the dip, so this case has its own formula with the larger
    // constant: about -0.1 at t = 0.25 instead of -0.044.
    const float c = kBackInOut;
    return t < 0.5f ? (Pow2(2 * t) * ((c + 1) * 2 * t - c)) / 2
                    : (Pow2(2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
  }
  case Ease::InElastic:
    return InElastic(t);
  case Ease::OutElastic:
    return Out(InElastic, t);
  case Ease::InOutElastic: {
    if (t == 0 || t == 1) return t;
    // At t = 0.5 the sine is -1, so both branches give 0.5 and join without a jump.
    const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                    : (std::pow(2.0f, -20 * t + 10) * s) / 2 + 1;
  }
  case Ease::InBounce:
    return InBounce(t);
  case Ease::OutBounce:
    return OutBounce(t);
  case Ease::InOutBounce:
    return InOut(InBounce, t);
  }
  // A value outside the enum falls back to linear.
  return t;
}
} // namespace

float Evaluate(Ease ease, float t) {
  // The end points are pinned so that a finished tween lands exactly on its end value whatever
  // rounding the curve's formula has at 0 and 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return Raw(ease, t);
}

} // namespace engine
