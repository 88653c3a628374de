#pragma once
// StackPlanner: where to drop the next piece on the stack, and turned how. A
// pure function of what is known: the stack's height profile (its top under
// each column of a line of columns) and the piece's outline. Whoever can look
// at the scene measures the profile — the autoplay bot with downward rays,
// the benchmarks' stack builder from the bounds of what it has placed.
//
//   StackPlanner::HeightProfile top;
//   for (int c = -top.halfColumns; c <= top.halfColumns; ++c) top.Raise(c, RayHitY(top.X(c)));
//   StackPlanner::Drop drop = StackPlanner::ChooseDrop(top, shape.rings, {scale.x, scale.y});

#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace Zavik::App {

class StackPlanner {
public:
  /// Width of one column of the planning profile, world units.
  static constexpr float COLUMN = 0.1f;
  /// Columns each side of x = 0 in the planning profile.
  static constexpr int PROFILE_HALF = 80;
  /// The height of a column with nothing under it.
  static constexpr float NO_SUPPORT = -1e9f;
  /// Turns in a full circle, and the angle of one (as the turn button turns the piece).
  static constexpr int TURN_COUNT = 12;
  static constexpr float TURN_DEGREES = -30.0f;

  /// The stack's top under each column c, -halfColumns..halfColumns, at x = c * column.
  class HeightProfile {
  public:
    /// The planning profile: COLUMN wide, PROFILE_HALF each side, nothing under any column.
    HeightProfile() : HeightProfile(COLUMN, PROFILE_HALF) {}
    HeightProfile(float column, int halfColumns);

    float column;
    int halfColumns;

    /// The centre of column `c`.
    float X(int c) const { return static_cast<float>(c) * column; }
    /// The top under column `c`; NO_SUPPORT outside the profile or where nothing is.
    float Top(int c) const;
    /// Raises column `c` to `y` (a column keeps the highest it was given).
    void Raise(int c, float y);
    /// Raises every column whose width meets `left`..`right` to `y`: what a body spanning that
    /// much of x with its top at `y` covers.
    void Raise(float left, float right, float y);
    /// The highest top under `left`..`right`, counting every column whose width meets it;
    /// NO_SUPPORT when nothing is there.
    float TopOver(float left, float right) const;

  private:
    int Index(int c) const { return c + halfColumns; }
    int ColumnAt(float x) const;
    std::vector<float> top_;
  };

  /// A piece's outline: closed rings of points in its local x-y, around its origin.
  using Outline = std::vector<std::vector<engine::Vec2>>;
  /// The piece's lowest point under each column it covers: (column offset from the piece's
  /// origin, y relative to the origin).
  using Bottom = std::vector<std::pair<int, float>>;

  /// The bottom of `outline`, scaled by `scale` and turned `turns` times, on COLUMN columns.
  static Bottom BottomOf(const Outline& outline, engine::Vec2 scale, int turns);

  /// How a piece rests when dropped straight down at column `xc` onto a profile.
  struct Rest {
    bool supported = false;
    /// The piece's origin when it rests.
    float y = NO_SUPPORT;
    /// Where it touches.
    float lo = 1e9f, hi = -1e9f;
    /// The area between its bottom and the stack.
    float gapArea = 0;
    /// Width of the piece over nothing (beyond the ground).
    float overhang = 0;
  };
  /// Where a piece with `bottom` comes to rest when dropped at column `xc` onto `top`
  /// (a COLUMN-wide profile).
  static Rest Place(const HeightProfile& top, const Bottom& bottom, int xc);

  /// The chosen drop: the world x to release the piece at, after `turns` turns.
  struct Drop {
    float x = 0;
    int turns = 0;
  };
  /// The drop that lands the piece lowest on a wide, flat support near the middle, keeping it
  /// over the ground: every turn and every column within 4 of x = 0 is scored. x = 0 unturned
  /// when no column supports the piece.
  static Drop ChooseDrop(const HeightProfile& top, const Outline& outline, engine::Vec2 scale);
};

} // namespace Zavik::App
