#pragma once

namespace engine {
/// The empty value: what a stream of "it happened" carries.
struct Unit {
  constexpr bool operator==(const Unit&) const = default;
};
} // namespace engine
