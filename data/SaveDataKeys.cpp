#include "data/SaveDataKeys.h"

namespace Zavik {

std::string SaveDataKeys::PerCountry(std::string_view base, Constants::Country country) {
  if (country == Constants::Country::USA) return std::string(base);
  std::string_view name = EnumName(country);
  // A value outside the enumeration shows as its number, as an unnamed enum value would.
  std::string suffix =
      name.empty() ? std::to_string(static_cast<int32_t>(country)) : std::string(name);
  return std::string(base) + "_" + suffix;
}

std::string SaveDataKeys::GetCollectionKey(Constants::Country country) {
  return PerCountry(KEY_COLLECTION, country);
}

std::string SaveDataKeys::GetScoreKey(Constants::Country country) {
  return PerCountry(KEY_BEST_SCORE, country);
}

} // namespace Zavik
