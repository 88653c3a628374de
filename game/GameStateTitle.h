#pragma once
// GameStateTitle: waits on the title screen for the start press.

#include <vector>

#include "common/StateBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"

namespace Zavik {

class GameStateTitle : public Common::StateBase {
public:
  /// Shown on the title screen, hidden when play starts.
  std::vector<engine::Ref<engine::GameObject>> titleObjects;
  /// Hidden on the title screen, shown when play starts.
  std::vector<engine::Ref<engine::GameObject>> inGameObjects;

  void OnEnter(Common::IStateArg* arg) override;
  void OnExit() override;
  void OnUpdate() override {}

protected:
  /// A scene torn down while the title is current must not leave the subscription behind.
  void OnDestroy() override { disposable.Clear(); }

private:
  engine::CompositeDisposable disposable;
};

} // namespace Zavik
