/*
 * Checks that a single ResetAll call undoes changes to process-wide physics settings: ignored
 * layer pairs, among them a layer ignoring itself, and queries told to skip triggers.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

TEST(ProcessState, ResetAllMakesEveryLayerCollideAndQueriesSeeTriggersAgain) {
  Physics::IgnoreLayerCollision(3, 5);
  Physics::IgnoreLayerCollision(0, 0);
  Physics::SetQueriesHitTriggers(false);
  ProcessState::ResetAll();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 5));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
  EXPECT_EQ(Physics::GetLayerCollisionMask(3), Layers::kAll);
  EXPECT_TRUE(Physics::queriesHitTriggers());
}

} // namespace
