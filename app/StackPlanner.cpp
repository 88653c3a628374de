/*
 * Tries every turn of a piece at every column near the middle and keeps the landing with the
 * lowest score. For each turn, ChooseDrop has BottomOf reduce the outline to its lowest point per
 * column, then has Place rest that bottom on the height profile and measure contact, gap and
 * overhang. Profile and bottom are matched by column index alone, so the profile passed in must
 * use COLUMN-wide columns.
 */
#include "app/StackPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zavik::App {
namespace {
// A slight pull towards the middle of the ground.
constexpr float kCentreWeight = 0.04f;
// Columns either side of x = 0 where a drop is considered.
constexpr int kDropHalf = 40;

int ColumnOf(float x) {
  return static_cast<int>(std::lround(x / StackPlanner::COLUMN));
}
} // namespace

// The extra column is the centre one: 80 each side gives 161 entries, with x = 0 at index 80.
StackPlanner::HeightProfile::HeightProfile(float column, int halfColumns)
    : column(column), halfColumns(halfColumns), top_(size_t(2 * halfColumns + 1), NO_SUPPORT) {}

float StackPlanner::HeightProfile::Top(int c) const {
  const int idx = Index(c);
  return idx < 0 || idx >= int(top_.size()) ? NO_SUPPORT : top_[size_t(idx)];
}

void StackPlanner::HeightProfile::Raise(int c, float y) {
  const int idx = Index(c);
  if (idx < 0 || idx >= int(top_.size())) return;
  top_[size_t(idx)] = std::max(top_[size_t(idx)], y);
}

int StackPlanner::HeightProfile::ColumnAt(float x) const {
  return static_cast<int>(std::floor(x / column + 0.5f));
}

// Clamping keeps the loop inside the profile; a span wholly outside leaves `from` above `to`, so
// nothing is raised.
void StackPlanner::HeightProfile::Raise(float left, float right, float y) {
  const int from = std::max(ColumnAt(left), -halfColumns);
  const int to = std::min(ColumnAt(right), halfColumns);
  for (int c = from; c <= to; ++c) Raise(c, y);
}

float StackPlanner::HeightProfile::TopOver(float left, float right) const {
  const int from = std::max(ColumnAt(left), -halfColumns);
  const int to = std::min(ColumnAt(right), halfColumns);
  float top = NO_SUPPORT;
  for (int c = from; c <= to; ++c) top = std::max(top, Top(c));
  return top;
}

StackPlanner::Bottom StackPlanner::BottomOf(const Outline& outline, engine::Vec2 scale, int turns) {
  // TURN_DEGREES is negative, so turns run clockwise: three turns take (1, 0) to (0, -1). Scale is
  // applied after the turn, along the world axes.
  const float a = TURN_DEGREES * turns * engine::kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  Bottom bottom;
  auto lower = [&](int col, float y) {
    for (auto& b : bottom)
      if (b.first == col) {
        b.second = std::min(b.second, y);
        return;
      }
    bottom.emplace_back(col, y);
  };
  // Every edge, sampled at half a column, so that no column it crosses is missed.
  for (const auto& ring : outline)
    for (size_t i = 0; i < ring.size(); ++i) {
      engine::Vec2 p0 = ring[i], p1 = ring[(i + 1) % ring.size()];
      engine::Vec2 r0{(p0.x * ca - p0.y * sa) * scale.x, (p0.x * sa + p0.y * ca) * scale.y};
      engine::Vec2 r1{(p1.x * ca - p1.y * sa) * scale.x, (p1.x * sa + p1.y * ca) * scale.y};
      // Truncation can stretch a step beyond half a column, but it stays under a whole one: an
      // edge 0.09 wide gets one step. A vertical edge also gets one, which samples both ends.
      int steps = std::max(1, static_cast<int>(std::fabs(r1.x - r0.x) / (COLUMN * 0.5f)));
      for (int s = 0; s <= steps; ++s) {
        float t = float(s) / steps;
        lower(ColumnOf(r0.x + (r1.x - r0.x) * t), r0.y + (r1.y - r0.y) * t);
      }
    }
  return bottom;
}

StackPlanner::Rest StackPlanner::Place(const HeightProfile& top, const Bottom& bottom, int xc) {
  Rest p;
  for (auto& [col, b] : bottom)
    if (top.Top(xc + col) != NO_SUPPORT) p.y = std::max(p.y, top.Top(xc + col) - b);
  if (p.y == NO_SUPPORT) return p;
  p.supported = true;
  for (auto& [col, b] : bottom) {
    const float t = top.Top(xc + col);
    if (t == NO_SUPPORT) {
      p.overhang += COLUMN;
      continue;
    }
    const float gap = p.y + b - t;
    p.gapArea += gap * COLUMN;
    // Near contacts count as support too. The column that decided `y` has a gap of about zero, so
    // `lo` and `hi` are set whenever the piece is supported.
    if (gap <= 0.06f) {
      p.lo = std::min(p.lo, (xc + col) * COLUMN);
      p.hi = std::max(p.hi, (xc + col) * COLUMN);
    }
  }
  return p;
}

StackPlanner::Drop StackPlanner::ChooseDrop(const HeightProfile& top, const Outline& outline,
                                            engine::Vec2 scale) {
  Drop best;
  float bestScore = std::numeric_limits<float>::max();
  for (int turns = 0; turns < TURN_COUNT; ++turns) {
    const Bottom bottom = BottomOf(outline, scale, turns);
    float minCol = 1e9f, maxCol = -1e9f;
    for (auto& [col, b] : bottom) {
      minCol = std::min(minCol, col * COLUMN);
      maxCol = std::max(maxCol, col * COLUMN);
    }
    const float width = maxCol - minCol;
    for (int xc = -kDropHalf; xc <= kDropHalf; ++xc) {
      const Rest pl = Place(top, bottom, xc);
      if (!pl.supported) continue;
      const float x = xc * COLUMN;
      // Lowest is steadiest, but only on a wide, flat support under the centre: the gap left
      // under the piece is where it would rock, and a centre near the support's edge tips it.
      const float margin = std::min(x - pl.lo, pl.hi - x);
      // Weights from runs of 20 games on several seeds; the gap weighs twice the height.
      float score = 0.5f * pl.y + pl.gapArea / std::max(width, 0.3f) - 0.2f * (pl.hi - pl.lo) +
                    kCentreWeight * std::fabs(x) + 0.02f * turns;
      // A margin under a quarter of the width costs about as much as eight units of height. With
      // width 2 and margin 0.2 the penalty is 3.8, and a centre outside the support makes the
      // margin negative and the penalty larger.
      if (margin < 0.25f * width) score += 4.0f - margin;
      if (pl.overhang > 0) score += 2.0f + pl.overhang;
      // Strictly less, so a tie keeps the earlier candidate: fewer turns first, then the column
      // further left.
      if (score < bestScore) {
        bestScore = score;
        best = {x, turns};
      }
    }
  }
  return best;
}

} // namespace Zavik::App
