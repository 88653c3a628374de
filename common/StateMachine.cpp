/*
 * Switches between registered states and forwards the frame update to the current one.
 */
#include "common/StateMachine.h"

#include <stdexcept>
#include <string>

namespace Zavik::Common {

void StateMachine::RegisterState(int stateId, StateBase* s) {
  // For a taken id the first registration stays and the new state is not disabled.
  if (!stateDict.try_emplace(stateId, s).second)
    throw std::invalid_argument("A state with the same id has already been registered: " +
                                std::to_string(stateId));
  s->SetEnabled(false);
}

void StateMachine::ChangeState(int stateId, IStateArg* arg) {
  if (StateBase* current = currentState.get()) {
    current->OnExit();
    current->SetEnabled(false);
  }
  auto it = stateDict.find(stateId);
  if (it == stateDict.end())
    throw std::out_of_range("The state id was not registered: " + std::to_string(stateId));
  // Set before OnEnter, so that a change made from inside OnEnter exits this state properly.
  currentState = it->second;
  StateBase* next = currentState.get();
  // A registered state whose component is gone is not entered, and CurrentStateId then gives -1.
  if (!next) return;
  next->SetEnabled(true);
  // Stays the last step: if state 0 switches to 1 in its OnEnter, nothing here overwrites that.
  next->OnEnter(arg);
}

int StateMachine::CurrentStateId() const {
  const StateBase* current = currentState.get();
  if (!current) return -1;
  // A state registered under several ids reports the lowest, as the map is ordered.
  for (const auto& [id, state] : stateDict)
    if (state.get() == current) return id;
  return -1;
}

void StateMachine::Update() {
  if (StateBase* current = currentState.get()) current->OnUpdate();
}

} // namespace Zavik::Common
