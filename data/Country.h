#pragma once
// Constants::Country: the playable countries. Their values are stored in the
// profile and their names build stored keys and localization terms, so the
// enumeration lives with the data that stores it. The rest of Constants (the
// game's tags and layers) is in game/Constants.h.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Zavik {

namespace Constants {

/// The playable countries; the values are stored, so they never change.
enum class Country : int32_t { USA = 0, Japan = 1, China = 2 };

/// The enumerator's name: "USA", "Japan", "China"; empty text for a value outside the enum.
constexpr std::string_view EnumName(Country country) {
  switch (country) {
  case Country::USA:
    return "USA";
  case Country::Japan:
    return "Japan";
  case Country::China:
    return "China";
  }
  return {};
}

/// The country of a stored value, or nothing for a value that names none.
constexpr std::optional<Country> CountryFromValue(int32_t value) {
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<Country>(value);
}

} // namespace Constants

// Found by argument-dependent lookup from anywhere (TextOf relies on it); named here too so
// that Zavik::EnumName covers every enumeration of the game.
using Constants::CountryFromValue;
using Constants::EnumName;

} // namespace Zavik
