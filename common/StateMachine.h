#pragma once
// StateMachine: states registered under integer ids, switched by id, with the
// current one's OnUpdate forwarded every frame.
//
//   machine->RegisterState(0, GetOrAddComponent<TitleState>(gameObject()));
//   machine->ChangeState(0, nullptr);
//
// ChangeState is re-entrant: a state may change state from its own OnEnter,
// OnExit or OnUpdate, and the innermost change wins.

#include <map>

#include "common/StateBase.h"
#include "engine/core/Ref.h"

namespace Zavik::Common {

class StateMachine : public engine::Component {
public:
  /// The current state; missing until the first ChangeState.
  StateBase* CurrentState() const { return currentState.get(); }
  /// The id the current state is registered under, or -1 while there is none.
  int CurrentStateId() const;
  /// Adds `s` under `stateId` and disables it; throws std::invalid_argument for an id that is
  /// already registered.
  void RegisterState(int stateId, StateBase* s);
  /// Exits and disables the current state, then enables the state of `stateId` and enters it.
  /// Throws std::out_of_range for an unregistered id (after the exit has run).
  void ChangeState(int stateId, IStateArg* arg);

  void Update() override;

private:
  engine::Ref<StateBase> currentState;
  std::map<int, engine::Ref<StateBase>> stateDict;
};

} // namespace Zavik::Common
