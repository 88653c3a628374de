#pragma once
// PendingReward: the coins a finished game has earned but not yet credited.
//
// The result screen credits the balance only once its animation has played,
// seconds after the game over. So that closing or killing the app meanwhile
// never loses them, the reward is stored at the game over and cleared in the
// same store transaction that credits it: either the balance has grown and
// nothing is pending, or the coins are still pending, never both or neither.

#include <string_view>

#include "data/AddCoinUseCase.h"

namespace Zavik {

class PendingReward {
public:
  PendingReward() = delete;

  static constexpr std::string_view KEY_PENDING_REWARD = "PendingReward";

  /// Adds `coins` to what is pending (a reward never credited is kept, not replaced).
  static void Record(int coins);
  /// The coins pending now (0 when none).
  static int Pending();
  /// Credits everything pending through `addCoin` and clears it, in one transaction. Returns
  /// the coins credited (0 when nothing was pending; then nothing is written).
  static int Credit(IAddCoinUseCase& addCoin);
};

} // namespace Zavik
