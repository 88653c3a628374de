#pragma once
// IResultScreen: what the end of a game needs of the result screen (the
// screens implement it): two halves, each awaited before the next step of the
// end-of-game sequence.

#include "engine/task/Task.h"

namespace Zavik {

class IResultScreen {
public:
  virtual ~IResultScreen() = default;
  /// Shows the screen with this game's count, the best count and the gain of `rewardCoin`;
  /// completes once all of it has faded in.
  virtual engine::Task<void> ShowScore(int rewardCoin) = 0;
  /// Plays the coin reward and brings back the footer; completes once the footer is fully
  /// visible.
  virtual engine::Task<void> ShowCoin(int rewardCoin) = 0;
};

} // namespace Zavik
