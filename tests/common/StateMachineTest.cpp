// The state machine: registration disables, ChangeState exits then enters, re-entrant changes.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/GetOrAddComponent.h"
#include "common/StateMachine.h"
#include "engine/core/Scene.h"

using namespace Zavik::Common;

namespace {

// Shared by all states in this file, so the order of exits and entries across two states shows in
// one list. SetUp clears it, or entries from an earlier test would remain.
std::vector<std::string> journal;

class RecordingState : public StateBase {
public:
  std::string name = "?";
  // Optional hook that runs after the entry is journalled, so a change made inside it is recorded
  // after "enter".
  std::function<void()> onEnter;
  int updates = 0;
  void OnEnter(IStateArg*) override {
    journal.push_back(std::string("enter ").append(name));
    if (onEnter) onEnter();
  }
  void OnExit() override { journal.push_back(std::string("exit ").append(name)); }
  void OnUpdate() override { ++updates; }
  StateMachine* Machine() const { return machine.get(); }
};
class StateA : public RecordingState {};
class StateB : public RecordingState {};

struct MachineFixture : ::testing::Test {
  // Members are initialised in this order, and each one below needs those above it: the scene
  // makes the object, and the object holds the components.
  engine::Scene scene;
  engine::GameObject* o = scene.CreateGameObject("GameManager");
  StateMachine* machine = o->AddComponent<StateMachine>();
  StateA* a = GetOrAddComponent<StateA>(*o);
  StateB* b = GetOrAddComponent<StateB>(*o);
  void SetUp() override {
    journal.clear();
    a->name = 'A';
    b->name = 'B';
    machine->RegisterState(0, a);
    machine->RegisterState(1, b);
  }
};

} // namespace

TEST_F(MachineFixture, RegisteredStatesStartDisabledAndOnlyTheCurrentIsEnabled) {
  EXPECT_EQ(a->Machine(), machine);
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_EQ(machine->CurrentState(), nullptr);
  machine->ChangeState(0, nullptr);
  EXPECT_TRUE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A"}));
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunUpdates();
  EXPECT_EQ(a->updates, 2);
  EXPECT_EQ(b->updates, 0);
}

TEST_F(MachineFixture, ChangeFromInsideOnEnterLeavesTheInnerStateCurrent) {
  // The outer change is still inside A's OnEnter when this one exits A and enters B. B must stay
  // current once the outer call returns.
  a->onEnter = [&] { machine->ChangeState(1, nullptr); };
  machine->ChangeState(0, nullptr);
  EXPECT_EQ(machine->CurrentState(), b);
  EXPECT_FALSE(a->enabled());
  EXPECT_TRUE(b->enabled());
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
}

TEST_F(MachineFixture, ChangingToTheCurrentIdExitsAndEntersAgain) {
  machine->ChangeState(1, nullptr);
  machine->ChangeState(1, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter B", "exit B", "enter B"}));
  EXPECT_TRUE(b->enabled());
}

TEST_F(MachineFixture, DuplicateAndUnknownIdsAreReportedAfterTheExit) {
  EXPECT_THROW(machine->RegisterState(0, b), std::invalid_argument);
  // Id 0 still leads to A, so the refused registration did not replace it.
  machine->ChangeState(0, nullptr);
  // The current state is exited before the id is looked up, so a failed change leaves A exited and
  // disabled.
  EXPECT_THROW(machine->ChangeState(9, nullptr), std::out_of_range);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A"}));
  EXPECT_FALSE(a->enabled());
}
