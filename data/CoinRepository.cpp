/*
 * Holds the coin balance in one process-wide reactive property and mirrors it to the save data.
 * LoadCoin must run before any change, since the property starts at 0 and a change saves its
 * result over the stored balance. Changes pass through Store, which clamps, publishes and saves.
 */
#include "data/CoinRepository.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "engine/core/Log.h"

namespace Zavik {

// Built on first call, so static initialisation order across files cannot matter.
engine::ReactiveProperty<int>& CoinRepository::_coin() {
  static engine::ReactiveProperty<int> coin(0);
  return coin;
}

void CoinRepository::LoadCoin() {
  _coin().SetValue(SaveDataExtension::LoadInt(SaveDataKeys::KEY_COIN, 0));
}

void CoinRepository::Store(int64_t balance) {
  // Sums are taken in 64 bits and held within the stored 32-bit range rather than wrapping.
  const auto clamped = static_cast<int>(std::clamp<int64_t>(
      balance, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  if (clamped != balance)
    engine::Log::Warning("Coin balance held at " + std::to_string(clamped) + ": " +
                         std::to_string(balance > clamped ? balance - clamped : clamped - balance) +
                         " coins dropped");
  _coin().SetValue(clamped);
  SaveDataExtension::SaveInt(SaveDataKeys::KEY_COIN, clamped);
}

void CoinRepository::AddCoin(int coin) {
  // Widened before adding: 2147483647 + 5 reaches Store intact, which keeps 2147483647 and logs 5
  // dropped.
  Store(int64_t(_coin().Value()) + coin);
}

void CoinRepository::SetCoin(int coin) {
  Store(coin);
}

void CoinRepository::ConsumeCoin(int coin) {
  // Overspending is not reported to the caller: 30 - 50 stores 0.
  Store(std::max<int64_t>(0, int64_t(_coin().Value()) - coin));
}

} // namespace Zavik
