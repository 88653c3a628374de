#pragma once
// StateBase: one state of a StateMachine, a component on the machine's own
// object. Its enabled flag means "current": the machine keeps exactly the
// current state enabled, so a state can ignore messages while it is not.

#include "common/IStateArg.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zavik::Common {

class StateMachine;

class StateBase : public engine::Component {
public:
  /// Called when the state becomes current.
  virtual void OnEnter(IStateArg* arg) = 0;
  /// Called when the state stops being current.
  virtual void OnExit() = 0;
  /// Called once per frame while the state is current.
  virtual void OnUpdate() = 0;

protected:
  /// Creation step: finds the machine on this object. Derived states run it first.
  void Awake() override;
  /// The machine on this state's object (missing until the creation step).
  engine::Ref<StateMachine> machine;
};

} // namespace Zavik::Common
