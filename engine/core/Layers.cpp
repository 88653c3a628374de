#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& table() {
  static std::array<std::string, Layers::kCount> t = [] {
    std::array<std::string, Layers::kCount> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return t;
}
} // namespace

void Layers::Define(int index, std::string name) {
  if (index >= 0 && index < kCount) table()[index] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (table()[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int index) {
  static const std::string none;
  return index >= 0 && index < kCount ? table()[index] : none;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) m |= Bit(NameToLayer(n));
  return m;
}

} // namespace engine
