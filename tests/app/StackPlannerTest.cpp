// StackPlanner: the height profile's columns, a piece's turned bottom, where
// it rests, and the drop chosen over a few simple stacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/StackPlanner.h"

namespace Zavik::App {
namespace {

using Profile = StackPlanner::HeightProfile;

/// A w x h rectangle around the origin.
StackPlanner::Outline Box(float w, float h) {
  return {{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}};
}

/// A planning profile with its columns from `left` to `right` raised to `y`.
Profile Flat(float left, float right, float y) {
  Profile p;
  for (int c = -p.halfColumns; c <= p.halfColumns; ++c)
    if (p.X(c) >= left - 1e-4f && p.X(c) <= right + 1e-4f) p.Raise(c, y);
  return p;
}

TEST(StackPlanner, ProfileColumnsCoverWhatMeetsTheirWidthAndKeepTheHighest) {
  Profile p(0.01f, 100); // x -1..1
  p.Raise(0.1f, 0.2f, 2.0f);
  p.Raise(0.15f, 0.3f, 1.0f); // lower: the overlap keeps 2
  struct Case {
    float left, right, top;
  } cases[] = {
      {0.0f, 0.05f, StackPlanner::NO_SUPPORT}, // clear of both
      {0.0f, 0.1f, 2.0f},                      // just reaches the first
      {0.25f, 0.4f, 1.0f},                     // only the second
      {0.18f, 0.22f, 2.0f},                    // the overlap
      {0.35f, 2.0f, StackPlanner::NO_SUPPORT}, // beyond, partly outside the profile
  };
  for (const Case& c : cases)
    EXPECT_EQ(p.TopOver(c.left, c.right), c.top) << c.left << ".." << c.right;
  EXPECT_EQ(p.Top(101), StackPlanner::NO_SUPPORT);
  EXPECT_EQ(p.Top(-101), StackPlanner::NO_SUPPORT);
  p.Raise(5.0f, 6.0f, 9.0f); // outside: ignored
  EXPECT_EQ(p.TopOver(-1.0f, 1.0f), 2.0f);
}

TEST(StackPlanner, BottomFollowsTheTurnedOutline) {
  struct Case {
    int turns;
    int firstColumn, lastColumn;
    float y;
  } cases[] = {
      {0, -10, 10, -0.5f}, // 2 wide, 1 high
      {3, -5, 5, -1.0f},   // a quarter turn: 1 wide, 2 high
      {6, -10, 10, -0.5f}, // half a turn
  };
  for (const Case& c : cases) {
    StackPlanner::Bottom bottom = StackPlanner::BottomOf(Box(2, 1), {1, 1}, c.turns);
    ASSERT_FALSE(bottom.empty()) << c.turns;
    int lo = 1000, hi = -1000;
    for (auto& [col, y] : bottom) {
      lo = std::min(lo, col);
      hi = std::max(hi, col);
      EXPECT_NEAR(y, c.y, 1e-4f) << "turns " << c.turns << " column " << col;
    }
    EXPECT_EQ(lo, c.firstColumn) << c.turns;
    EXPECT_EQ(hi, c.lastColumn) << c.turns;
  }
  // The scale applies per axis before the column sampling.
  StackPlanner::Bottom scaled = StackPlanner::BottomOf(Box(2, 1), {0.5f, 2.0f}, 0);
  for (auto& [col, y] : scaled) {
    EXPECT_LE(std::abs(col), 5);
    EXPECT_NEAR(y, -1.0f, 1e-4f);
  }
}

TEST(StackPlanner, APieceRestsOnTheHighestColumnUnderItAndCountsWhatItMisses) {
  const Profile ground = Flat(-2, 2, 0);
  const StackPlanner::Bottom bottom = StackPlanner::BottomOf(Box(1, 1), {1, 1}, 0);

  StackPlanner::Rest centre = StackPlanner::Place(ground, bottom, 0);
  ASSERT_TRUE(centre.supported);
  EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
  EXPECT_NEAR(centre.gapArea, 0.0f, 1e-4f);
  EXPECT_NEAR(centre.lo, -0.5f, 1e-4f);
  EXPECT_NEAR(centre.hi, 0.5f, 1e-4f);
  EXPECT_EQ(centre.overhang, 0.0f);

  // Half over the edge at x = 2: the columns beyond it count as overhang.
  StackPlanner::Rest edge = StackPlanner::Place(ground, bottom, 20);
  ASSERT_TRUE(edge.supported);
  EXPECT_NEAR(edge.overhang, 0.5f, 1e-4f);

  // On a post at x = 0 the piece rests on the post, the ground far below it is gap.
  Profile post = Flat(-2, 2, 0);
  for (int c = -1; c <= 1; ++c) post.Raise(c, 1.0f);
  StackPlanner::Rest onPost = StackPlanner::Place(post, bottom, 0);
  EXPECT_NEAR(onPost.y, 1.5f, 1e-4f);
  EXPECT_GT(onPost.gapArea, 0.7f);
  EXPECT_NEAR(onPost.hi - onPost.lo, 0.2f, 1e-4f);

  EXPECT_FALSE(StackPlanner::Place(Profile(), bottom, 0).supported);
}

TEST(StackPlanner, TheDropLandsLowAndWideNearTheMiddle) {
  const StackPlanner::Outline square = Box(1, 1);
  // A flat ground: the middle, unturned.
  StackPlanner::Drop flat = StackPlanner::ChooseDrop(Flat(-2, 2, 0), square, {1, 1});
  EXPECT_EQ(flat.x, 0.0f);
  EXPECT_EQ(flat.turns, 0);

  // A tall post in the middle: beside it on the ground, not on top of it.
  Profile post = Flat(-2, 2, 0);
  for (int c = -3; c <= 3; ++c) post.Raise(c, 3.0f);
  StackPlanner::Drop beside = StackPlanner::ChooseDrop(post, square, {1, 1});
  EXPECT_GT(std::fabs(beside.x), 0.8f);
  EXPECT_LT(std::fabs(beside.x), 1.6f) << "still over the ground";

  // A wide, flat block: lying on it beats standing on end (one turn of a quarter).
  StackPlanner::Drop lying = StackPlanner::ChooseDrop(Flat(-2, 2, 0), Box(1, 2), {1, 1});
  EXPECT_EQ(lying.turns % 6, 3);

  // Nothing under any column: the middle, unturned.
  StackPlanner::Drop none = StackPlanner::ChooseDrop(Profile(), square, {1, 1});
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.turns, 0);
}

} // namespace
} // namespace Zavik::App
