#pragma once
// ScoreManager: hands the game's count to the result screen and keeps the
// best count of each country, remembering whether the last game beat it, and
// records the games of the day's map.

#include <optional>

#include "common/Singleton.h"
#include "engine/reactive/Disposable.h"
#include "game/DailyMap.h"

namespace Zavik {

class ScoreManager : public Common::Singleton<ScoreManager> {
public:
  /// The current game's count.
  int GetCurrentScore() const;
  /// The last game over's count beat the best stored before it (a first count above 0 does).
  bool IsNewBest() const { return newBest; }
  /// What the last game over did to the daily record, when it was a game of the day's map.
  const std::optional<DailyMap::Outcome>& DailyOutcome() const { return dailyOutcome; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void UpdateBestScoreIfNeeded();
  engine::DisposablePtr subscription;
  bool newBest = false;
  std::optional<DailyMap::Outcome> dailyOutcome;
};

} // namespace Zavik
