#include "game/PendingReward.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/SaveDataExtension.h"
#include "engine/prefs/IndexedDbSync.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Zavik {

void PendingReward::Record(int coins) {
  if (coins <= 0) return;
  const int64_t sum = int64_t(Pending()) + coins;
  SaveDataExtension::SaveInt(KEY_PENDING_REWARD, static_cast<int32_t>(std::min<int64_t>(
                                                     sum, std::numeric_limits<int32_t>::max())));
}

int PendingReward::Pending() {
  return std::max(0, SaveDataExtension::LoadInt(KEY_PENDING_REWARD, 0));
}

int PendingReward::Credit(IAddCoinUseCase& addCoin) {
  const int coins = Pending();
  if (coins == 0) return 0;
  engine::PlayerPrefs::Transaction([&] {
    addCoin.Execute(coins);
    engine::PlayerPrefs::DeleteKey(KEY_PENDING_REWARD);
  });
  // From now on the player has something to lose: a page asks the browser to keep its storage.
  engine::IndexedDbSync::RequestPersistence();
  return coins;
}

} // namespace Zavik
