#pragma once
// Robert Penner's easing curves. Every curve maps 0 to 0 and 1 to 1; Back and
// Elastic overshoot in between, so values outside [0, 1] are normal.

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The curve a tween uses when none is set: OutQuad (fast start, gentle stop).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for `t` in [0, 1]; exactly 0 at 0 and exactly 1 at 1.
float Evaluate(Ease ease, float t);

} // namespace engine
