/*
 * Covers the registry behind ProcessState::ResetAll: first the order and naming of registered
 * steps, then the effect on the core's own global state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// The registered steps are not removed when their test ends, so what they write to has to outlive
// it.
std::vector<std::string> g_ran;

TEST(ProcessStateTest, StepsRunByOrderThenAsRegisteredAndANameHoldsOneStep) {
  ProcessState::Register(
      "test.late", [] { g_ran.push_back("late"); }, 100);
  ProcessState::Register(
      "test.early", [] { g_ran.push_back("early"); }, -100);
  ProcessState::Register(
      "test.tie", [] { g_ran.push_back("tie"); }, 100);
  // Takes the place of the first "test.early" step, whose text must therefore be missing from the
  // result.
  ProcessState::Register(
      "test.early", [] { g_ran.push_back("early again"); }, -100);
  g_ran.clear();
  ProcessState::ResetAll();
  EXPECT_EQ(g_ran, (std::vector<std::string>{"early again", "late", "tie"}));
}

TEST(ProcessStateTest, ResetAllBringsTheCoreBackToAFreshProcess) {
  ProcessState::ResetAll();
  // Two draws taken straight after a reset serve as the reference for the generator's default
  // seed, which InitState(99) then replaces.
  const uint64_t fresh[] = {Random::NextU64(), Random::NextU64()};

  Time::BeginFrame(0.5f);
  Application::Quit();
  Application::SetTargetFrameRate(30);
  Random::InitState(99);
  Layers::Define(8, "Pieces");
  ProcessState::ResetAll();

  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::deltaTime(), 0);
  EXPECT_EQ(Time::frameCount(), 0u);
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Random::NextU64(), fresh[0]);
  EXPECT_EQ(Random::NextU64(), fresh[1]);
  EXPECT_EQ(Layers::NameToLayer("Pieces"), -1);
  // The reset drops the layer defined above but keeps the built-in ones.
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
}

} // namespace
