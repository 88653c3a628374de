#pragma once
// Constants::Country: the playable countries. Their values are stored in the
// profile and their names build stored keys and localization terms, so the
// enumeration lives with the data that stores it. The rest of Constants (the
// game's tags and layers) is in game/Constants.h.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace Zavik {

namespace Constants {

/// The playable countries; the values are stored, so they never change: new countries are
/// appended after the last one.
enum class Country : int32_t {
  USA = 0,
  Japan = 1,
  China = 2,
  Germany = 3,
  Canada = 4,
  Brazil = 5,
  Mexico = 6,
  Australia = 7,
  SouthKorea = 8,
  Argentina = 9,
  Poland = 10,
  Austria = 11,
};

/// Every country in value order (the catalogue's order).
inline constexpr Country kAllCountries[] = {
    Country::USA,        Country::Japan,     Country::China,  Country::Germany,
    Country::Canada,     Country::Brazil,    Country::Mexico, Country::Australia,
    Country::SouthKorea, Country::Argentina, Country::Poland, Country::Austria,
};
inline constexpr int kCountryCount = static_cast<int>(std::size(kAllCountries));

/// The enumerator's name ("USA", "Japan", "SouthKorea"...); empty text for a value outside the
/// enum.
constexpr std::string_view EnumName(Country country) {
  switch (country) {
  case Country::USA:
    return "USA";
  case Country::Japan:
    return "Japan";
  case Country::China:
    return "China";
  case Country::Germany:
    return "Germany";
  case Country::Canada:
    return "Canada";
  case Country::Brazil:
    return "Brazil";
  case Country::Mexico:
    return "Mexico";
  case Country::Australia:
    return "Australia";
  case Country::SouthKorea:
    return "SouthKorea";
  case Country::Argentina:
    return "Argentina";
  case Country::Poland:
    return "Poland";
  case Country::Austria:
    return "Austria";
  }
  return {};
}

/// The country of a stored value, or nothing for a value that names none.
constexpr std::optional<Country> CountryFromValue(int32_t value) {
  if (value < 0 || value >= kCountryCount) return std::nullopt;
  return static_cast<Country>(value);
}

/// The country whose enumerator name is `name`, or nothing.
constexpr std::optional<Country> CountryFromName(std::string_view name) {
  for (Country c : kAllCountries)
    if (EnumName(c) == name) return c;
  return std::nullopt;
}

} // namespace Constants

// Found by argument-dependent lookup from anywhere (TextOf relies on it); named here too so
// that Zavik::EnumName covers every enumeration of the game.
using Constants::CountryFromName;
using Constants::CountryFromValue;
using Constants::EnumName;

} // namespace Zavik
