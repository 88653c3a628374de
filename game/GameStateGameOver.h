#pragma once
// GameStateGameOver: closes a game. Announces it (the best count is kept),
// counts the play, records the reward and runs the end-of-game sequence:
// result screen, interstitial, coin animation, review check, coin credit,
// banner.

#include <memory>

#include "common/BrokerMessage.h"
#include "common/InterfaceRef.h"
#include "common/StateBase.h"
#include "data/AddCoinUseCase.h"
#include "data/DidAskReviewUseCase.h"
#include "data/SetAskReviewUseCase.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/IInplayDisplay.h"
#include "game/IResultScreen.h"

namespace Zavik {

class GameStateGameOver : public Common::StateBase {
public:
  /// Published on entering GameOver, before anything of the game is stored.
  class OnEnterGameOver : public Common::BrokerMessage<OnEnterGameOver> {};

  static constexpr int PLAY_COUNT_TO_SHOW_REVIEW_POPUP = 3;

  GameStateGameOver();

  /// The result screen (set by the scene's assembly).
  Common::InterfaceRef<IResultScreen> uiResult;
  /// The in-play display (set by the scene's assembly).
  Common::InterfaceRef<IInplayDisplay> uiInplay;

  void OnEnter(Common::IStateArg* arg) override;
  void OnExit() override {}
  void OnUpdate() override {}

  /// The coin reward for a count: one coin per landed piece.
  int GetLevelClearCoin(int score) const { return score; }
  /// The end-of-game sequence; each step awaited before the next.
  engine::Task<void> PlayClearStaging(int rewardCoin, int totalPlayCount);
  engine::Task<void> ShowReviewPopupIfNeeded(int totalPlayCount);
  bool ShouldShowReviewPopup(int totalPlayCount);
  /// True from the game over until the end-of-game sequence has run its last step (the review
  /// and the banner included): a new game waits for it.
  bool IsEndSequenceRunning() const { return endSequenceRunning; }

private:
  bool endSequenceRunning = false;
  std::shared_ptr<IDidAskReviewUseCase> didAskReviewUseCase;
  std::shared_ptr<ISetAskReviewUseCase> setAskReviewUseCase;
  std::shared_ptr<IAddCoinUseCase> addCoinUseCase;
};

} // namespace Zavik
