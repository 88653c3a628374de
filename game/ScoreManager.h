#pragma once
// ScoreManager: hands the game's count to the result screen and keeps the
// best count of each country.

#include "common/Singleton.h"
#include "engine/reactive/Disposable.h"

namespace Zavik {

class ScoreManager : public Common::Singleton<ScoreManager> {
public:
  /// The current game's count.
  int GetCurrentScore() const;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void UpdateBestScoreIfNeeded();
  engine::DisposablePtr subscription;
};

} // namespace Zavik
