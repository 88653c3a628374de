#pragma once
// AutoplayBot: plays complete games through the real input path — pointer
// events injected at the screen positions of the start, turn and restart
// buttons and on the playing field — so that soak runs, benchmarks and
// end-to-end tests exercise exactly what a player does.
//
// For each piece it measures the stack's height profile (downward ray casts)
// and lets the StackPlanner choose the drop position and the number of turns
// from it and the piece's outline. Past a cap of pieces it stops being
// careful, so every game ends in bounded time.
//
// With `full` it also uses the rest of the game between games, as a player
// would: after game i it opens and closes the collection book (i % 3 = 0),
// picks the next country in the country dialog (i % 4 = 0, printing
// "country <name>"), and in game i + 1's first Input state flips the
// vibration switch in the settings (i % 5 = 0, printing "vibration on|off").
// Then it shops: when the balance covers the cheapest ground not owned (ties:
// catalogue order) it opens the shop, presses that ground, answers Yes and
// closes the shop ("shop bought=<id> price=<price> balance=<after>", at most
// one purchase a game); and for i % 6 = 0, when an owned ground is not
// equipped, it equips the first such in catalogue order ("shop equipped=<id>").

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/PlayerHand.h"
#include "app/SceneAssembly.h"
#include "app/StackPlanner.h"
#include "app/TouchScript.h"
#include "game/CountryAsset.h"

namespace Zavik {
class MapPiece;
}

namespace Zavik::App {

struct BotConfig {
  int games = 1;
  /// Pieces after which the bot drops carelessly to end the game.
  int carefulPieces = 24;
  /// A game that has not ended after this many frames counts as failed.
  int maxFramesPerGame = 60 * 60 * 6;
  /// Where the per-game lines and the summary go.
  std::FILE* out = stdout;
  /// Logs every plan (ZAVIK_BOT_TRACE=1).
  bool trace = false;
  /// Also visits the book, the country dialog and the settings between games.
  bool full = false;
};

class AutoplayBot {
public:
  AutoplayBot(GameScene& scene, BotConfig config);

  /// Looks at the game and injects the pointer events for the next frame. Call before each frame.
  void BeforeFrame();
  /// All games played, or one could not be completed.
  bool finished() const { return finished_; }
  /// A game could not be completed.
  bool failed() const { return failed_; }
  int gamesPlayed() const { return gamesPlayed_; }
  /// Prints the summary line.
  void PrintSummary() const;

private:
  /// True while an interstitial holds the screen (closing it when its button shows).
  bool HandleInterstitial();
  engine::GameObject* AdCloseButton() const;
  engine::GameObject* ReviewNotNowButton() const;
  /// Touches the widget's centre when it is live and on top there.
  static void TapIfPressable(engine::GameObject* widget);
  enum class Step { Title, WaitPiece, Turning, Dragging, WaitLanding, WaitResult, Done, Restart };
  void Tap(engine::Vec2 screenPx);
  engine::Vec2 ButtonCenter(const engine::Ref<engine::Button>& button) const;
  engine::Vec2 WorldToScreen(engine::Vec3 p) const;
  /// The footer is shown and a press at the start button's centre lands on it.
  bool StartButtonTakesPresses() const;
  StackPlanner::Drop ChoosePlan();
  /// The stack's height profile under the held piece, from rays cast down below it.
  StackPlanner::HeightProfile MeasureStack(const MapPiece& piece, const RegionShape& shape) const;
  /// Logs the profile's extent (ZAVIK_BOT_TRACE).
  void TraceProfile(const StackPlanner::HeightProfile& top) const;
  const RegionShape* CurrentShape() const;
  void FinishGame();
  /// Queues what a full run does after the game just reported.
  void QueueBetweenGames();
  /// Queues the shop visits of a full run (see the file comment).
  void QueueShopping();
  /// Queues the settings visit that flips the vibration switch.
  void QueueVibrationFlip();
  /// Prints a line of the run.
  void Print(const std::string& line) const;

  GameScene& scene_;
  BotConfig config_;
  std::array<std::vector<RegionShape>, Constants::kCountryCount> shapes_;
  Step step_ = Step::Title;
  StackPlanner::Drop plan_;
  int wait_ = 0;       // frames to wait before the next action
  int creditWait_ = 0; // frames the finished game's line has waited for its credit
  static constexpr int kCreditWaitFrames = 15 * 60;
  int dragFrame_ = 0; // progress of the current drag
  int turnsDone_ = 0;
  int piecesThisGame_ = 0;
  int framesThisGame_ = 0;
  int gamesPlayed_ = 0;
  int64_t countSum_ = 0;
  int maxCount_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  const void* plannedPiece_ = nullptr;
  engine::Vec2 dragLast_{};    // where the dragging finger is
  bool restartTapped_ = false; // pressed restart; the result screen has not gone yet
  PlayerHand hand_;
  TouchScript between_;            // the visits of a full run, played before anything else
  bool flipVibrationNext_ = false; // at the next game's first Input
};

} // namespace Zavik::App
