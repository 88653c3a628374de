/*
 * Maps layer numbers to names through one process-wide table of 32 slots, built on first use and
 * rebuilt by the hook registered with ProcessState. Lookups scan from slot 0, so the lowest index
 * wins when names repeat.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
using Table = std::array<std::string, Layers::kCount>;

Table BuiltInNames() {
  Table a;
  a[0] = "Default";
  a[1] = "TransparentFX";
  a[2] = "Ignore Raycast";
  a[4] = "Water";
  a[5] = "UI";
  return a;
}

Table& table() {
  static Table t = BuiltInNames();
  return t;
}

// Names the game defined go with the scene that needed them.
[[maybe_unused]] const bool kRegistered =
    ProcessState::Register("engine.Layers", [] { table() = BuiltInNames(); });
} // namespace

void Layers::Define(int index, std::string name) {
  if (index >= 0 && index < kCount) table()[index] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this an empty query would match slot 3 of the
  // built-in table.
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
  // An unknown name gives -1, which Bit turns into 0; "Water" and "UI" give 0x10 | 0x20 = 0x30.
  for (auto n : names) m |= Bit(NameToLayer(n));
  return m;
}

} // namespace engine
