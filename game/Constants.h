#pragma once
// Names the whole game agrees on: the piece and ground tags, the piece layer
// and the country enumeration, whose names build stored keys and
// localization terms and whose values the profile stores.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Zavik {

struct Constants {
  static constexpr std::string_view TAG_MAP_PIECE = "MapPiece";
  static constexpr std::string_view TAG_GROUND = "Ground";
  static constexpr std::string_view LAYER_MAP_PIECE = "MapPiece";
  /// Layer of the invisible surface that touch rays are cast onto.
  static constexpr std::string_view LAYER_INPUT_HIT = "InputHit";
  /// Layer of the spawn-zone box: only ever asked by box-overlap tests.
  static constexpr std::string_view LAYER_SPAWN_ZONE = "SpawnZone";
  /// Layer table slots the game's layers take (see DefineGameLayers).
  static constexpr int LAYER_INDEX_MAP_PIECE = 8;
  static constexpr int LAYER_INDEX_INPUT_HIT = 9;
  static constexpr int LAYER_INDEX_SPAWN_ZONE = 10;

  /// The playable countries; the values are stored, so they never change.
  enum class Country : int32_t { USA = 0, Japan = 1, China = 2 };
};

/// The enumerator's name: "USA", "Japan", "China"; empty text for a value outside the enum.
constexpr std::string_view EnumName(Constants::Country country) {
  switch (country) {
  case Constants::Country::USA:
    return "USA";
  case Constants::Country::Japan:
    return "Japan";
  case Constants::Country::China:
    return "China";
  }
  return {};
}

/// The country of a stored value, or nothing for a value that names none.
constexpr std::optional<Constants::Country> CountryFromValue(int32_t value) {
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<Constants::Country>(value);
}

} // namespace Zavik
