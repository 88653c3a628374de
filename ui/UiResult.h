#pragma once
// UiResult: the result screen that closes every game, driven in two awaited
// halves by the end-of-game sequence. ShowScore shows the screen and fades in
// the count, the best count and the coin gain one after another, with a
// "New best!" badge popping in over the best count when the game beat it; ShowCoin
// bursts coins that fly into the coin counter, counts it up and brings back
// the footer, whose start button restarts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/IResultScreen.h"
#include "game/ScreenMessages.h"
#include "ui/FooterMenu.h"
#include "ui/UiCoinCount.h"

namespace Zavik::UI {

class UiResult : public engine::Component, public IResultScreen {
public:
  /// The start button was pressed on the result screen (declared with the game, which acts on
  /// it).
  using OnClickRestartMessage = ScreenMessages::OnClickRestartMessage;

  /// The result screen as a whole.
  engine::Ref<engine::View> uiView;
  /// Shows the current country's icon.
  engine::Ref<engine::Image> countryIcon;
  /// The game's count.
  engine::Ref<engine::Text> textCurrentScore;
  /// The stored best count of the current country.
  engine::Ref<engine::Text> textBestScore;
  /// Where the flying coins go: the coin counter's place.
  engine::Ref<engine::RectTransform> _flyingTarget;
  /// Holds the flying coins; inactive until the first burst.
  engine::Ref<engine::GameObject> _flyingCoinRoot;
  /// The flying coin images.
  std::vector<engine::Ref<engine::Image>> _flyingCoins;
  /// The coin counter that counts up.
  engine::Ref<UiCoinCount> _uiCoinCount;
  /// The coin gain, "+{0}".
  engine::Ref<engine::Text> _gainCoinText;
  engine::Ref<engine::CanvasGroup> scoreCanvasGroup;
  engine::Ref<engine::CanvasGroup> bestScoreCanvasGroup;
  engine::Ref<engine::CanvasGroup> coinCanvasGroup;
  /// The "New best!" badge; inactive unless the game's count beat the stored best.
  engine::Ref<engine::GameObject> newBestBadge;
  /// The daily line (the day's result and the best daily count), shown after a daily game.
  engine::Ref<engine::Text> textDaily;
  /// The footer shared with the title screen; its start button restarts.
  engine::Ref<FooterMenu> footerMenu;

  /// Shows the screen and fades in the count, the best count and the gain of `rewardCoin`;
  /// completes 2.35 s after the screen is shown.
  engine::Task<void> ShowScore(int rewardCoin) override;
  /// Plays the coin reward (when `rewardCoin` >= 1) and shows the footer; completes once the
  /// footer is fully visible.
  engine::Task<void> ShowCoin(int rewardCoin) override;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void OnClickStart();
  engine::Task<void> SpawnFlyingCoins();
  engine::Task<void> FlyToHaveCount();
  engine::Task<void> FadeIn(engine::Ref<engine::CanvasGroup> group);
  /// Pops the badge in when the game's count is a new best.
  void ShowNewBestIfBeaten();
  /// Shows the daily line after a game of the day's map and hides it after any other.
  void ShowDailyLine();

  engine::DisposablePtr restartListener;
};

} // namespace Zavik::UI
