// A large stack grown piece by piece in one game, landings between the steps and the ground
// widened under it as it grows: every step comes to rest as fixed, no piece is lost, and nothing
// moves while the next piece is held over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/StressStack.h"

namespace Zavik::Test {
namespace {

using TestSupport::HeadlessGame;
using TestSupport::StressStack;
using States = GameManager::States;

// Drops the held piece onto the stack; true once it touches (the game then tests it for rest,
// climbs and spawns the next piece on its own).
bool LandOne(HeadlessGame& game, StressStack& stack) {
  MapPiece* piece = game.Held();
  if (!piece) return false;
  game.w().gameManager->ChangeState(States::Fall);
  if (!game.RunUntil([&] { return piece->IsCollided(); }, 300)) return false;
  stack.Adopt(piece);
  return true;
}

std::vector<engine::Vec3> Poses(const StressStack& stack) {
  std::vector<engine::Vec3> at;
  for (const auto& p : stack.pieces()) at.push_back(p ? p->transform().position() : engine::Vec3{});
  return at;
}

float LargestMove(const StressStack& stack, const std::vector<engine::Vec3>& from) {
  float d = 0;
  const std::vector<engine::Vec3> now = Poses(stack);
  for (size_t i = 0; i < std::min(now.size(), from.size()); ++i)
    d = std::max(d, (now[i] - from[i]).Magnitude());
  return d;
}

TEST(GrownStack, RestsAsFixedAtEveryStepAndStaysStillWhileAPieceIsHeld) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  HeadlessGame game;
  ASSERT_TRUE(game.StartToInput());
  StressStack stack(game);
  for (int target : {60, 120, 180, 240}) {
    // Grown on right after a landing, while the game's current piece is still the landed one.
    if (stack.size() > 0) {
      ASSERT_TRUE(LandOne(game, stack)) << "at " << stack.size();
    }
    ASSERT_TRUE(stack.GrowTo(target)) << "asleep at " << target;
    EXPECT_EQ(stack.size(), target) << "no piece slipped off";
    EXPECT_EQ(game.physics().stats().frozenBodies, stack.size())
        << "every piece rests as fixed at " << target;
  }
  ASSERT_TRUE(game.RunUntil([&] { return game.State() == int(States::Input); }, 240));
  stack.HoldAboveTop();
  game.Frames(2);
  const std::vector<engine::Vec3> held = Poses(stack);
  game.Frames(10 * 60);
  EXPECT_LT(LargestMove(stack, held), 0.02f) << "a piece crept while the next one was held";
  EXPECT_EQ(game.physics().stats().frozenBodies, stack.size());
  EXPECT_EQ(game.State(), int(States::Input)) << "no game over while it stood";
}

} // namespace
} // namespace Zavik::Test
