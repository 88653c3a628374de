#pragma once
// The engine's one random generator (xoshiro256**), seedable so that a seed
// reproduces a game.

#include <cstdint>

namespace engine {

class Random {
public:
  /// Re-seeds the generator.
  static void InitState(uint64_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1).
  static float value();
  static uint64_t NextU64();
};

} // namespace engine
