#pragma once
// FontFile: checks that a TrueType/OpenType file (or one face of a collection) is whole before
// the rasteriser reads it. The rasteriser trusts every offset a font states, so a truncated,
// garbled or bit-flipped file crashes it; each table's checksum and bounds are checked here
// instead, and the tables it reads are checked for the fields it relies on.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FontFile {
public:
  /// Empty when face `faceIndex` of `bytes` can be handed to the rasteriser; else why not.
  static std::optional<std::string> Problem(std::string_view bytes, int faceIndex = 0);
};

} // namespace engine
