#pragma once
// GameManager: runs the game. Owns the state machine on its own object,
// registers the seven game states, loads the profile and the coins, and
// switches states when the play cycle's messages arrive.

#include <memory>

#include "common/Singleton.h"
#include "common/StateMachine.h"
#include "data/AddCoinUseCase.h"
#include "data/LoadCoinUseCase.h"
#include "data/LoadUserUseCase.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/task/Task.h"
#include "game/GameProgress.h"

namespace Zavik {

class GameManager : public Common::Singleton<GameManager> {
public:
  /// The state ids given to the state machine.
  enum class States : int {
    Title = 0,
    StartPlay = 1,
    Spawn = 2,
    Input = 3,
    Fall = 4,
    AdjustCamera = 5,
    GameOver = 6,
  };

  GameManager();

  /// The machine on the manager's own object (set in the scene).
  engine::Ref<Common::StateMachine> stateMachine;
  /// Holder of the count of landed pieces (set in the scene).
  engine::Ref<GameProgress> progress;
  /// The camera rig, raised by the camera climb and put back at every restart.
  engine::Ref<engine::Transform> cameraGroup;

  /// The count of the current game.
  GameProgress* Progress() const { return progress.get(); }
  /// Turns the held piece, only while the game waits for input.
  void RotateCurrentPiece();
  /// Changes the machine to `state` with no argument.
  void ChangeState(States state);
  /// The id of the current state, or -1 before the first change.
  int CurrentStateId() const;

  /// Enters Title once every other component has made its before-first-frame step.
  int ExecutionOrder() const override { return engine::StartOrder::GameManager; }

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

private:
  void OnRestart();
  /// Waits for the last game's end-of-game sequence, then begins the next game.
  engine::Task<void> RestartAfterEndSequence();
  void BeginNextGame();

  engine::Vec3 _cameraGroupInitialPos{};
  std::shared_ptr<ILoadUserUseCase> _loadUserUseCase;
  std::shared_ptr<ILoadCoinUseCase> _loadCoinUseCase;
  std::shared_ptr<IAddCoinUseCase> _addCoinUseCase;
  /// Subscriptions meant to last as long as the process; the scene is never reloaded, so they
  /// end with the manager.
  engine::CompositeDisposable processSubscriptions;
  engine::DisposablePtr restartTimer;
  bool restartPending = false;
};

} // namespace Zavik
