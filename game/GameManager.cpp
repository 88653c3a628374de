#include "game/GameManager.h"

#include "common/GetOrAddComponent.h"
#include "data/CoinRepository.h"
#include "data/UserRepository.h"
#include "engine/reactive/Lifetime.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/task/Awaitables.h"
#include "game/GameStateAdjustCamera.h"
#include "game/GameStateFall.h"
#include "game/GameStateGameOver.h"
#include "game/GameStateInput.h"
#include "game/GameStateSpawn.h"
#include "game/GameStateStartPlay.h"
#include "game/GameStateTitle.h"
#include "game/MapPieceManager.h"
#include "game/MyEvents.h"
#include "game/PendingReward.h"
#include "game/ScreenMessages.h"

namespace Zavik {

namespace {
// Counted from the restart press. Until it runs out the machine stays in its current state and the
// camera rig stays where the climb left it.
constexpr double RESTART_DELAY_SECONDS = 0.5;
}

GameManager::GameManager()
    : _loadUserUseCase(std::make_shared<LoadUserUseCase>(std::make_shared<UserRepository>())),
      _loadCoinUseCase(std::make_shared<LoadCoinUseCase>(std::make_shared<CoinRepository>())),
      _addCoinUseCase(std::make_shared<AddCoinUseCase>(std::make_shared<CoinRepository>())) {}

void GameManager::Awake() {
  Singleton::Awake();
  // Taken before any climb, because GameStateAdjustCamera only ever raises the rig and the restart
  // needs the height it began at.
  if (cameraGroup) _cameraGroupInitialPos = cameraGroup->position();
  // The states are components of this same object, each registered under the integer value of its
  // States entry. ChangeState and CurrentStateId use the same numbers.
  if (stateMachine) {
    auto& self = gameObject();
    stateMachine->RegisterState(int(States::Title),
                                Common::GetOrAddComponent<GameStateTitle>(self));
    stateMachine->RegisterState(int(States::StartPlay),
                                Common::GetOrAddComponent<GameStateStartPlay>(self));
    stateMachine->RegisterState(int(States::Spawn),
                                Common::GetOrAddComponent<GameStateSpawn>(self));
    stateMachine->RegisterState(int(States::Input),
                                Common::GetOrAddComponent<GameStateInput>(self));
    stateMachine->RegisterState(int(States::Fall), Common::GetOrAddComponent<GameStateFall>(self));
    stateMachine->RegisterState(int(States::AdjustCamera),
                                Common::GetOrAddComponent<GameStateAdjustCamera>(self));
    stateMachine->RegisterState(int(States::GameOver),
                                Common::GetOrAddComponent<GameStateGameOver>(self));
  }
  _loadUserUseCase->Execute(Unit{});
  _loadCoinUseCase->Execute(Unit{});
  // A reward still pending here belongs to a game whose app was killed before crediting it.
  PendingReward::Credit(*_addCoinUseCase);
}

void GameManager::Start() {
  engine::AddTo(
      MyEvents::PieceSpawnWaitEndEvent::ReceiveGlobal([this](MyEvents::PieceSpawnWaitEndEvent&) {
        // A wait that ends after the game has moved on (a game over during the
        // wait) must not put the finished game back into Input.
        if (CurrentStateId() == int(States::Spawn)) ChangeState(States::Input);
      }),
      *this);
  // GameStateFall publishes this from its update once the current piece reports that its fall is
  // finished.
  engine::AddTo(
      MyEvents::MapPieceFallStopEvent::ReceiveGlobal(
          [this](MyEvents::MapPieceFallStopEvent&) { ChangeState(States::AdjustCamera); }),
      *this);
  processSubscriptions.Add(ScreenMessages::OnClickRestartMessage::ReceiveGlobal(
      [this](ScreenMessages::OnClickRestartMessage&) { OnRestart(); }));
  // Each collider entering the game over area publishes this event, so several can arrive for one
  // game. The state check drops the repeats, since entering GameOver counts a play and records a
  // reward.
  processSubscriptions.Add(MyEvents::GameOverEvent::ReceiveGlobal([this](MyEvents::GameOverEvent&) {
    if (CurrentStateId() == int(States::GameOver)) return;
    ChangeState(States::GameOver);
  }));
  // Comes after the subscriptions, so a message published from Title onwards already has its
  // receivers.
  ChangeState(States::Title);
}

void GameManager::OnRestart() {
  // One restart per game over: a second press within the delay would otherwise start a second
  // game on top of the first.
  if (restartPending) return;
  restartPending = true;
  restartTimer =
      engine::AddTo(engine::MainLoopTimers::ScheduleOnGameClock(
                        RESTART_DELAY_SECONDS,
                        [this] {
                          // The last game's sequence (a rating dialog, the banner) ends before the
                          // next game begins, not over its first piece.
                          auto* over = GetComponent<GameStateGameOver>();
                          if (over && over->IsEndSequenceRunning())
                            engine::Forget(RestartAfterEndSequence(), "GameManager.Restart",
                                           engine::Ref<engine::Object>(&gameObject()));
                          else
                            BeginNextGame();
                        }),
                    *this);
}

engine::Task<void> GameManager::RestartAfterEndSequence() {
  engine::Ref<GameManager> self(this);
  co_await engine::WaitUntil([self] {
    auto* over = self ? self->GetComponent<GameStateGameOver>() : nullptr;
    return !over || !over->IsEndSequenceRunning();
  });
  if (GameManager* gm = self.get()) gm->BeginNextGame();
}

void GameManager::BeginNextGame() {
  restartPending = false;
  if (cameraGroup) cameraGroup->SetPosition(_cameraGroupInitialPos);
  ChangeState(States::StartPlay);
}

void GameManager::OnDestroy() {
  // The restart and game over subscriptions are held in this set and not tied to the component
  // through AddTo, so they are ended by hand.
  processSubscriptions.Clear();
}

void GameManager::OnApplicationQuit() {
  // The result screen may still be counting up: credit the reward before the process ends.
  PendingReward::Credit(*_addCoinUseCase);
}

void GameManager::ChangeState(States state) {
  if (stateMachine) stateMachine->ChangeState(int(state), nullptr);
}

// The -1 given without a machine matches no States value, so every comparison against a state is
// false.
int GameManager::CurrentStateId() const {
  return stateMachine ? stateMachine->CurrentStateId() : -1;
}

void GameManager::RotateCurrentPiece() {
  MapPieceManager* pieces = MapPieceManager::I();
  MapPiece* piece = pieces ? pieces->CurrentPiece() : nullptr;
  if (!piece) return;
  // A press during the spawn wait or the fall leaves the piece as it is.
  if (CurrentStateId() == int(States::Input)) piece->Rotate();
}

} // namespace Zavik
