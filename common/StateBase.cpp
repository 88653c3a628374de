/*
 * Looks up the StateMachine on the state's own object at creation.
 */
#include "common/StateBase.h"

#include "common/StateMachine.h"
#include "engine/core/GameObject.h"

namespace Zavik::Common {

void StateBase::Awake() {
  machine = GetComponent<StateMachine>();
}

} // namespace Zavik::Common
