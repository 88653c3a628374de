/*
 * At each game over, checks the count reached against the stored best of the selected country and
 * keeps both results until the next game over.
 */
#include "game/ScoreManager.h"

#include "data/User.h"
#include "game/GameManager.h"
#include "game/GameStateGameOver.h"
#include "game/MapPieceManager.h"

namespace Zavik {

int ScoreManager::GetCurrentScore() const {
  GameManager* gm = GameManager::I();
  return gm && gm->Progress() ? gm->Progress()->CountScore().Value() : 0;
}

void ScoreManager::Start() {
  subscription = GameStateGameOver::OnEnterGameOver::ReceiveGlobal(
      [this](GameStateGameOver::OnEnterGameOver&) { UpdateBestScoreIfNeeded(); });
}

void ScoreManager::OnDestroy() {
  if (subscription) subscription->Dispose();
}

void ScoreManager::UpdateBestScoreIfNeeded() {
  // Cleared before the early return, so results of the previous game do not linger when no country
  // is selected.
  newBest = false;
  dailyOutcome.reset();
  const int count = GetCurrentScore();
  MapPieceManager* pieces = MapPieceManager::I();
  const CountryModel* country = pieces ? pieces->CurrentCountrySetting().Value() : nullptr;
  if (!country) return;
  if (pieces->Daily()) dailyOutcome = DailyMap::RecordGame(pieces->Daily()->day, count);
  // A tie is no new best: with 20 stored, 20 changes nothing and 21 is saved.
  if (count > User::GetBestScore(country->Country)) {
    User::SetBestScore(country->Country, count);
    newBest = true;
  }
}

} // namespace Zavik
