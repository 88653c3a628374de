#pragma once
// Names the whole game agrees on: the piece and ground tags and the piece
// layer, with the country enumeration (data/Country.h), whose names build
// stored keys and localization terms and whose values the profile stores.

#include <string_view>

#include "data/Country.h"

namespace Zavik::Constants {

inline constexpr std::string_view TAG_MAP_PIECE = "MapPiece";
inline constexpr std::string_view TAG_GROUND = "Ground";
inline constexpr std::string_view LAYER_MAP_PIECE = "MapPiece";
/// Layer of the invisible surface that touch rays are cast onto.
inline constexpr std::string_view LAYER_INPUT_HIT = "InputHit";
/// Layer of the spawn-zone box: only ever asked by box-overlap tests.
inline constexpr std::string_view LAYER_SPAWN_ZONE = "SpawnZone";
/// Layer table slots the game's layers take (see DefineGameLayers).
inline constexpr int LAYER_INDEX_MAP_PIECE = 8;
inline constexpr int LAYER_INDEX_INPUT_HIT = 9;
inline constexpr int LAYER_INDEX_SPAWN_ZONE = 10;

} // namespace Zavik::Constants
