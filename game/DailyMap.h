#pragma once
// DailyMap: the map of the day. The UTC date picks the country and every piece
// drawn, the same for every player on one build, native or in the browser: the
// derivation is integer-only.
//
//   day    = days since 1970-01-01 (proleptic Gregorian, UTC)
//   seed   = Mix(day + 0x5A56494B), Mix = the SplitMix64 finaliser
//   country = kAllCountries[seed % kCountryCount]
//   draws: state = seed; each draw adds 0x9E3779B97F4A7C15 to state and takes
//          Mix(state) >> 32, modulo the country's region count.
//
// One counted attempt per day: the first daily game that ends on a day stores its count as
// that day's result (and raises the best daily count); later daily games that day are practice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/Country.h"

namespace Zavik {

class DailyMap {
public:
  /// Days since 1970-01-01 of a proleptic Gregorian date (negative before it).
  static int64_t DayNumber(int year, int month, int day);
  /// The day of a "YYYY-MM-DD" text; nothing for a malformed or impossible date.
  static std::optional<int64_t> ParseDate(std::string_view text);
  /// "YYYY-MM-DD" of a day number.
  static std::string DateText(int64_t day);
  /// Today by the system clock, in UTC.
  static int64_t TodayUtc();
  /// The SplitMix64 finaliser.
  static uint64_t Mix(uint64_t x);

  /// The map of `day`.
  static DailyMap ForDay(int64_t day);

  int64_t day = 0;
  uint64_t seed = 0;
  Constants::Country country = Constants::Country::USA;

  /// The draw sequence from its start.
  class Draw {
  public:
    explicit Draw(uint64_t seed) : state_(seed) {}
    /// The next region index in [0, n); 0 for n < 1.
    int Next(int n);

  private:
    uint64_t state_;
  };
  Draw Draws() const { return Draw(seed); }

  /// What a daily game's end did to the stored daily record.
  struct Outcome {
    bool counted = false; ///< this game was the day's counted attempt
    int dayResult = 0;    ///< the day's counted count
    int best = 0;         ///< the best counted daily count of all days
  };
  /// Records the end of a daily game of `day` with `count` (stored and flushed when counted).
  static Outcome RecordGame(int64_t day, int count);
  /// The stored record as it stands for `day`, without changing it; counted = already played.
  static Outcome Stored(int64_t day);
};

} // namespace Zavik
