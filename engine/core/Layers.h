#pragma once
// The named 32-layer table and layer masks.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
  static constexpr int kCount = 32;
  /// Names layer `index` (0..31).
  static void Define(int index, std::string name);
  /// Index of the named layer, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int index);
  /// Mask with the bits of the named layers (unknown names add nothing).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t Bit(int layer) {
    return layer >= 0 && layer < kCount ? 1u << layer : 0u;
  }
  static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

} // namespace engine
