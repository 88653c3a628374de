#pragma once
// SaveDataKeys: the keys under which the player's data is stored. Two more keys live beside
// the code that owns them: "LANG" (LanguageSetting::KEY, ui/dialogs/LanguageSetting.h) and
// "PendingReward" (PendingReward::KEY_PENDING_REWARD, game/PendingReward.h); and a stored list
// that could not be read is kept under "<key>.damaged" (data/SaveDataExtension.h).

#include <string>
#include <string_view>

#include "data/Country.h"

namespace Zavik {

class SaveDataKeys {
public:
  SaveDataKeys() = delete;

  static constexpr std::string_view TOTAL_PLAY_COUNT = "TOTAL_PLAY_COUNT";
  static constexpr std::string_view KEY_VIBRATION = "VIB";
  static constexpr std::string_view KEY_MUSIC = "BGM";
  static constexpr std::string_view KEY_SOUND = "SE";
  static constexpr std::string_view KEY_PURCHASE_NO_ADS = "PurNoAds";
  static constexpr std::string_view KEY_COIN = "coin";
  static constexpr std::string_view KEY_CURRENT_GROUND = "CrntGrnd";
  static constexpr std::string_view KEY_OWNED_ITEMS = "OwnItm";
  static constexpr std::string_view KEY_DID_ASK_REVIEW = "AskRvw";
  static constexpr std::string_view KEY_COUNTRY = "Country";
  /// The map of the day: the day number (days since 1970-01-01, UTC) of the last counted
  /// attempt, its count, and the best counted daily count.
  static constexpr std::string_view KEY_DAILY_DAY = "DailyDay";
  static constexpr std::string_view KEY_DAILY_COUNT = "DailyCount";
  static constexpr std::string_view KEY_DAILY_BEST = "DailyBest";

  /// The country's collection key: "Zukan" for USA, else "Zukan_<enumerator name>".
  static std::string GetCollectionKey(Constants::Country country);
  /// The country's best-count key: "BEST_COUNT_SCORE" for USA, else with "_<enumerator name>".
  static std::string GetScoreKey(Constants::Country country);

private:
  static constexpr std::string_view KEY_COLLECTION = "Zukan";
  static constexpr std::string_view KEY_BEST_SCORE = "BEST_COUNT_SCORE";
  static std::string PerCountry(std::string_view base, Constants::Country country);
};

} // namespace Zavik
