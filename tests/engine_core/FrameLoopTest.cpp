#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
std::vector<std::string> g_steps;

// The scene's own steps of a frame; it destroys itself in its late update so that the flush
// shows up too.
class FrameProbe final : public Component {
public:
  void Start() override { g_steps.push_back("start"); }
  void Update() override { g_steps.push_back("update"); }
  void LateUpdate() override {
    g_steps.push_back("late update");
    Destroy(&gameObject());
  }
  void OnDestroy() override { g_steps.push_back("flush"); }
};

class FrameLoopTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProcessState::ResetAll();
    g_steps.clear();
  }
  Scene scene;
  FrameLoop loop{scene};
};

TEST_F(FrameLoopTest, OneFrameRunsEveryPhaseInOrder) {
  // Added out of order: the phase decides when a hook runs, not when it was added.
  const std::pair<FramePhase, const char*> hooks[] = {
      {FramePhase::EndOfFrame, "end of frame"},
      {FramePhase::TweenWaiters, "tween waiters"},
      {FramePhase::Tweens, "tweens"},
      {FramePhase::Render, "render"},
      {FramePhase::Gestures, "gestures"},
      {FramePhase::PlatformEvents, "platform events"},
      {FramePhase::EndOfFrameTasks, "end-of-frame tasks"},
      {FramePhase::MainThreadQueue, "main-thread queue"},
      {FramePhase::Tasks, "tasks"},
      {FramePhase::Simulation, "simulation"},
      {FramePhase::Layout, "layout"},
      {FramePhase::Timers, "timers"},
      {FramePhase::ServicePump, "service pump"},
  };
  for (const auto& [phase, name] : hooks)
    loop.AddHook(phase, [name = std::string(name)] { g_steps.push_back(name); });
  scene.CreateGameObject("probe")->AddComponent<FrameProbe>();

  loop.RunFrame(2 * Time::fixedDeltaTime()); // a slow frame: two simulation steps
  EXPECT_EQ(g_steps, (std::vector<std::string>{
                         "platform events", "layout", "gestures", "simulation", "simulation",
                         "start", "update", "service pump", "main-thread queue", "timers", "tasks",
                         "tweens", "tween waiters", "late update", "render", "end-of-frame tasks",
                         "end of frame", "flush"}));
}

TEST_F(FrameLoopTest, HooksOfOnePhaseRunAsAddedUntilRemoved) {
  auto add = [&](const char* name) {
    return loop.AddHook(FramePhase::Render,
                        [name = std::string(name)] { g_steps.push_back(name); });
  };
  add("a");
  int gone = add("removed");
  add("b");
  add("c");
  loop.RemoveHook(gone);
  loop.RunFixedFrames(1);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"a", "b", "c"}));
}

// A slow frame catches up with at most four simulation steps; time beyond those is dropped
// rather than owed, while a fraction of a step is carried into the next frame. Each case is a
// frame of `steps60` sixtieths of a second, then a normal frame.
TEST_F(FrameLoopTest, ASlowFrameCatchesUpAtMostFourStepsAndDropsTheRest) {
  struct Case {
    float steps60;
    int first, next;
  };
  for (const Case c : {Case{1, 1, 1}, Case{0.5f, 0, 1}, Case{2.5f, 2, 1}, Case{4, 4, 1},
                       Case{4.5f, 4, 1}, Case{6, 4, 1}, Case{30, 4, 1}}) {
    FrameLoop fresh{scene};
    int steps = 0;
    fresh.AddHook(FramePhase::Simulation, [&steps] { ++steps; });
    fresh.RunFrame(c.steps60 * Time::fixedDeltaTime());
    EXPECT_EQ(steps, c.first) << c.steps60 << "/60 s";
    steps = 0;
    fresh.RunFrame(Time::fixedDeltaTime());
    EXPECT_EQ(steps, c.next) << "the frame after " << c.steps60 << "/60 s";
  }
}

TEST_F(FrameLoopTest, APausedGameTakesNoStepsAndOwesNoneAfterwards) {
  int steps = 0;
  loop.AddHook(FramePhase::Simulation, [&steps] { ++steps; });
  Time::PauseGame();
  for (int i = 0; i < 10; ++i) loop.RunFrame(Time::fixedDeltaTime());
  EXPECT_EQ(steps, 0);
  Time::ResumeGame();
  loop.RunFrame(Time::fixedDeltaTime());
  EXPECT_EQ(steps, 1);
}

TEST_F(FrameLoopTest, AFreshLoopRunsOnlyTheScenesStepsUntilSomethingHooksIn) {
  // Nothing installs itself: every hook comes from an explicit call.
  scene.CreateGameObject("probe")->AddComponent<FrameProbe>();
  FrameLoop fresh(scene);
  fresh.RunFixedFrames(1);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"start", "update", "late update", "flush"}));
}

} // namespace
