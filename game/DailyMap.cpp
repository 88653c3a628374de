/*
 * Converts between calendar dates and day numbers counted from 1970-01-01, derives each day's map
 * from its number, and keeps the player's daily result in the preferences. ForDay depends on
 * nothing but the day, so the same day gives the same seed and country everywhere. RecordGame
 * starts from what Stored reads, so only the first game of a day changes the saved values.
 */
#include "game/DailyMap.h"

#include <chrono>
#include <cstdio>

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Zavik {

int64_t DailyMap::DayNumber(int year, int month, int day) {
  // Days from civil (H. Hinnant's algorithm): integer arithmetic only.
  const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
  // The shift makes the division round down for negative years: -1 gives era -1 and year 399
  // within it.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Years start in March, which puts the leap day last: 1 March is day 0 and 1 January is day 306.
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string DailyMap::DateText(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // Months 10 and 11 counted from March are January and February, which belong to the next
  // calendar year.
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buf[64]; // room for any 64-bit year
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d));
  return buf;
}

std::optional<int64_t> DailyMap::ParseDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  auto digits = [&](size_t from, size_t n) -> std::optional<int> {
    int v = 0;
    for (size_t i = from; i < from + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  const auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
  const int64_t day = DayNumber(*y, *m, *d);
  // An impossible day (02-30) does not come back as itself.
  if (DateText(day) != t) return std::nullopt;
  return day;
}

int64_t DailyMap::TodayUtc() {
  using namespace std::chrono;
  const int64_t seconds =
      duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
  // Rounds down before 1970 as well: second -1 is day -1, where plain division would give 0.
  return seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
}

uint64_t DailyMap::Mix(uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

DailyMap DailyMap::ForDay(int64_t day) {
  DailyMap m;
  m.day = day;
  m.seed = Mix(static_cast<uint64_t>(day) + 0x5A56494Bull);
  m.country = Constants::kAllCountries[m.seed % uint64_t(Constants::kCountryCount)];
  return m;
}

int DailyMap::Draw::Next(int n) {
  // Returns without advancing the state, so an empty choice does not alter later draws.
  if (n < 1) return 0;
  state_ += 0x9E3779B97F4A7C15ull;
  return static_cast<int>((Mix(state_) >> 32) % uint64_t(n));
}

DailyMap::Outcome DailyMap::Stored(int64_t day) {
  Outcome o;
  // The key is checked first because day 0 would otherwise look the same as nothing saved.
  const bool played = engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_DAILY_DAY) &&
                      SaveDataExtension::LoadInt(SaveDataKeys::KEY_DAILY_DAY, 0) == int(day);
  o.counted = played;
  o.dayResult = played ? SaveDataExtension::LoadInt(SaveDataKeys::KEY_DAILY_COUNT, 0) : 0;
  o.best = SaveDataExtension::LoadInt(SaveDataKeys::KEY_DAILY_BEST, 0);
  return o;
}

// In the result, `counted` tells whether this game counted; from Stored it tells whether the day
// already has a result.
DailyMap::Outcome DailyMap::RecordGame(int64_t day, int count) {
  Outcome o = Stored(day);
  if (o.counted) {
    o.counted = false; // practice: the day's result stands
    return o;
  }
  o.counted = true;
  o.dayResult = count;
  // The day and its result reach the disk together: a day is counted with its result or not.
  engine::PlayerPrefs::Transaction([&] {
    SaveDataExtension::SaveInt(SaveDataKeys::KEY_DAILY_DAY, int(day));
    SaveDataExtension::SaveInt(SaveDataKeys::KEY_DAILY_COUNT, count);
    if (count > o.best) {
      o.best = count;
      SaveDataExtension::SaveInt(SaveDataKeys::KEY_DAILY_BEST, count);
    }
  });
  return o;
}

} // namespace Zavik
