#include "game/GameStateGameOver.h"

#include <cstdint>
#include <limits>

#include "ads/AdController.h"
#include "ads/InAppReviewHelper.h"
#include "data/CoinRepository.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/UserRepository.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/task/Routine.h"
#include "game/GameManager.h"
#include "game/PendingReward.h"

namespace Zavik {

GameStateGameOver::GameStateGameOver()
    : didAskReviewUseCase(
          std::make_shared<DidAskReviewUseCase>(std::make_shared<UserRepository>())),
      setAskReviewUseCase(
          std::make_shared<SetAskReviewUseCase>(std::make_shared<UserRepository>())),
      addCoinUseCase(std::make_shared<AddCoinUseCase>(std::make_shared<CoinRepository>())) {}

void GameStateGameOver::OnEnter(Common::IStateArg*) {
  if (uiInplay) uiInplay->Hide();
  GameManager* gm = GameManager::I();
  const int count = gm && gm->Progress() ? gm->Progress()->CountScore().Value() : 0;
  const int rewardCoin = GetLevelClearCoin(count);
  int totalPlayCount = 0;
  // The best count (stored by the receivers of the message), the play count and the reward
  // reach the disk in one commit: a game is either counted with its coins or not at all.
  engine::PlayerPrefs::Transaction([&] {
    OnEnterGameOver::Instance().PublishGlobal();
    // Saturates: one more play past the 32-bit maximum is still the maximum, never a wrap.
    const int stored = SaveDataExtension::LoadInt(SaveDataKeys::TOTAL_PLAY_COUNT, 0);
    totalPlayCount = stored < std::numeric_limits<int32_t>::max() ? stored + 1 : stored;
    SaveDataExtension::SaveInt(SaveDataKeys::TOTAL_PLAY_COUNT, totalPlayCount);
    // The reward belongs to the player from this moment on; the sequence below only shows it.
    PendingReward::Record(rewardCoin);
  });
  endSequenceRunning = true;
  engine::Forget(PlayClearStaging(rewardCoin, totalPlayCount), "PlayClearStaging",
                 engine::Ref<engine::Object>(&gameObject()));
}

engine::Task<void> GameStateGameOver::PlayClearStaging(int rewardCoin, int totalPlayCount) {
  // Cleared however the sequence ends, a failed step included.
  struct Ended {
    engine::Ref<GameStateGameOver> self;
    ~Ended() {
      if (GameStateGameOver* s = self.get()) s->endSequenceRunning = false;
    }
  } ended{this};
  if (uiResult) co_await uiResult->ShowScore(rewardCoin);
  if (AdController* ads = AdController::I()) co_await ads->ShowInterstatialAdIfNeeded();
  if (uiResult) co_await uiResult->ShowCoin(rewardCoin);
  co_await ShowReviewPopupIfNeeded(totalPlayCount);
  // Credits what the game over recorded (this game's reward), clearing the record in the same
  // commit; nothing when the quit step has already credited it.
  PendingReward::Credit(*addCoinUseCase);
  if (AdController* ads = AdController::I()) ads->ShowBannerAdIfNeeded();
}

bool GameStateGameOver::ShouldShowReviewPopup(int totalPlayCount) {
  // --review-ask (or the debug panel) makes this one check answer "not asked".
  const bool asked =
      didAskReviewUseCase->Execute(Unit{}) && !InAppReviewHelper::AskAtNextGameOver();
  return !asked && totalPlayCount >= PLAY_COUNT_TO_SHOW_REVIEW_POPUP;
}

engine::Task<void> GameStateGameOver::ShowReviewPopupIfNeeded(int totalPlayCount) {
  if (!ShouldShowReviewPopup(totalPlayCount)) co_return;
  co_await engine::RunRoutine(InAppReviewHelper::ShowReviewCoroutine());
  setAskReviewUseCase->Execute(true);
}

} // namespace Zavik
