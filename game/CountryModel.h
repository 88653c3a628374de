#pragma once
// CountryModel: one country's catalogue entry (authored data).

#include <string>
#include <vector>

#include "game/Constants.h"
#include "game/StateSetting.h"

namespace Zavik {

struct CountryModel {
  Constants::Country Country = Constants::Country::USA;
  /// The country's icon (sprite asset name).
  std::string Icon;
  /// Local z of the name label on each piece of this country.
  float TextPosZ = 0.06f;
  /// The country's regions in authored order (StateID 0..N-1).
  std::vector<StateSetting> StateSettingList;

  /// The icon's picture under the assets folder: Icon when it is a path, images/flags/<Icon>.png
  /// for a bare name, else images/flags/<Country>.png.
  std::string IconPath() const {
    if (Icon.empty()) return "images/flags/" + std::string(EnumName(Country)) + ".png";
    if (Icon.find('/') == std::string::npos && Icon.find('.') == std::string::npos)
      return "images/flags/" + Icon + ".png";
    return Icon;
  }
};

} // namespace Zavik
