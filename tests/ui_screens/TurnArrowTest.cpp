// The turn button's arrow tells the way the piece turns: the piece turns clockwise on the screen,
// so the ring's arrow head sits on the end from which a clockwise trip round the ring leaves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/MapPiece.h"
#include "tests/support/ProcessReset.h"
#include "ui/dialogs/UiSprites.h"

namespace {

using Zavik::UI::UiSprites;

/// Alpha of the sprite at (u, v) in -1..1, v up.
float AlphaAt(const engine::Sprite& s, float u, float v) {
  const int x = std::clamp(int((u + 1) / 2 * float(s.width())), 0, s.width() - 1);
  const int y = std::clamp(int((1 - v) / 2 * float(s.height())), 0, s.height() - 1);
  return s.pixels()[(size_t(y) * size_t(s.width()) + size_t(x)) * 4 + 3] / 255.0f;
}

/// The direction (radians, counter-clockwise from +x) of what sticks out of the ring's band:
/// the arrow head.
float HeadAngle(const engine::Sprite& s) {
  float x = 0, y = 0;
  for (float v = -1; v <= 1; v += 0.01f)
    for (float u = -1; u <= 1; u += 0.01f) {
      const float r = std::sqrt(u * u + v * v);
      if ((r < 0.48f || r > 0.80f) && AlphaAt(s, u, v) > 0.5f) {
        x += u;
        y += v;
      }
    }
  return std::atan2(y, x);
}

/// Angular distance between two directions.
float Apart(float a, float b) {
  return std::fabs(std::remainder(a - b, 2 * std::numbers::pi_v<float>));
}

TEST(TurnArrow, TheArrowHeadLeadsAClockwiseTripRoundTheRing) {
  Zavik::TestSupport::ResetProcessState();
  // The piece turns by a negative angle about the view axis: clockwise on the screen.
  ASSERT_LT(Zavik::MapPiece::ROTATE_DEGREES, 0);
  engine::SpritePtr arrow = UiSprites::TurnArrow();
  ASSERT_TRUE(arrow);
  // The ring's gap: the angles (counter-clockwise from +x) where its middle is empty.
  constexpr float kStep = std::numbers::pi_v<float> / 180;
  float gapStart = -1, gapEnd = -1;
  for (float a = 0; a < 2 * std::numbers::pi_v<float>; a += kStep) {
    const bool empty = AlphaAt(*arrow, 0.64f * std::cos(a), 0.64f * std::sin(a)) < 0.5f;
    if (empty && gapStart < 0) gapStart = a;
    if (empty) gapEnd = a;
  }
  ASSERT_GE(gapStart, 0) << "the ring has a gap";
  // Going clockwise (decreasing angle) the ring runs into the gap at its upper end: the head
  // belongs there, not at the tail where the trip starts.
  const float head = HeadAngle(*arrow);
  EXPECT_LT(Apart(head, gapEnd), Apart(head, gapStart))
      << "head at " << head << " rad, gap from " << gapStart << " to " << gapEnd;
  Zavik::TestSupport::ResetProcessState();
}

} // namespace
