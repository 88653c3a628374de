#pragma once
// Base64 (RFC 4648): standard alphabet, "=" padding, no line breaks.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

/// The Base64 text of `bytes`.
std::string Encode(std::span<const uint8_t> bytes);
/// The bytes of `text`, or nothing when it is not canonical padded Base64 (wrong length,
/// characters outside the alphabet, misplaced padding, non-zero bits after the last digit).
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

} // namespace engine::Base64
