/*
 * Draws numbers from one shared state, s, which InitState fills from a seed and NextU64 advances.
 * The integer and float draws are built on NextU64, so the order of calls decides what each caller
 * gets. A ProcessState reset puts the unseeded starting state back.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <iterator>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
// The state a fresh process starts from, before anyone seeds the generator.
constexpr uint64_t kInitialState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull,
                                       0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
uint64_t s[4] = {kInitialState[0], kInitialState[1], kInitialState[2], kInitialState[3]};

[[maybe_unused]] const bool kRegistered = ProcessState::Register(
    "engine.Random", [] { std::copy(std::begin(kInitialState), std::end(kInitialState), s); });

uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
} // namespace

void Random::InitState(uint64_t seed) {
  for (auto& w : s) w = splitmix(seed);
}

uint64_t Random::NextU64() {
  uint64_t result = rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

// The remainder is added to lo: Range(1, 7) has span 6, so results run from 1 to 6. An empty range
// returns before any draw and leaves the sequence where it was.
int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps the draw exactly uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

// 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below 1.
float Random::value() {
  return static_cast<float>(NextU64() >> 40) / static_cast<float>(1ull << 24);
}

float Random::Range(float lo, float hi) {
  // Dividing by 2^24 - 1 lets u reach 1, which makes hi itself a possible result.
  float u = static_cast<float>(NextU64() >> 40) / static_cast<float>((1ull << 24) - 1);
  return lo + (hi - lo) * u;
}

} // namespace engine
