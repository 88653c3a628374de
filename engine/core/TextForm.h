#pragma once
// The text forms used in log lines and message texts.

#include <string>

#include "engine/core/Math.h"

namespace engine::TextForm {

/// Shortest decimal text that reads back as the same float ("0.1", "3", "1E-05" style avoided:
/// plain or exponent form as std::to_chars chooses).
std::string Float(float v);
/// "(x, y, z)" with two decimals each.
std::string Vector(Vec3 v);
/// "(x, y)" with two decimals each.
std::string Vector(Vec2 v);
/// "True" or "False".
inline std::string Bool(bool b) {
  return b ? "True" : "False";
}

} // namespace engine::TextForm
