#pragma once
// StateSetting: one region of a country's catalogue entry.

#include <string>

#include "game/Constants.h"

namespace Zavik {

struct StateSetting {
  /// The country the region belongs to (that of the owning CountryModel).
  Constants::Country Country = Constants::Country::USA;
  /// Name of the region's piece template in the scene's template registry; the template builds
  /// an object of the same name.
  std::string Prefab;
  /// The region's index within its country, 0..N-1.
  int StateID = 0;
  /// The region's picture in the collection book (sprite asset name).
  std::string Sprite;

  /// The object name of the template: the region's key in localization terms.
  const std::string& StateNameKey() const { return Prefab; }
};

} // namespace Zavik
