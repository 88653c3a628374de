#pragma once
// UiPalette: the screens' colours, chosen to sit on the light sky background:
// white cards, a dark navy ink and a few saturated accents for the buttons.

#include "engine/core/Math.h"

namespace Zavik::UI {

struct UiPalette {
  static constexpr engine::Color Ink = engine::Color::Hex(0x2B3A55);
  static constexpr engine::Color InkSoft = engine::Color::Hex(0x6A7A95);
  static constexpr engine::Color Card = engine::Color::Hex(0xFFFFFF);
  static constexpr engine::Color CardTint = engine::Color::Hex(0xF2F7FC);
  static constexpr engine::Color Start = engine::Color::Hex(0xFF8A3D);
  static constexpr engine::Color StartBottom = engine::Color::Hex(0xFF6A2B);
  static constexpr engine::Color Rotate = engine::Color::Hex(0x2FB8A6);
  static constexpr engine::Color Setting = engine::Color::Hex(0x5B8DEF);
  static constexpr engine::Color Collection = engine::Color::Hex(0x8C7AE6);
  static constexpr engine::Color Shop = engine::Color::Hex(0xF0668C);
  static constexpr engine::Color Gold = engine::Color::Hex(0xF2A516);
  static constexpr engine::Color White = engine::Color::Hex(0xFFFFFF);
  static constexpr engine::Color Shadow = engine::Color(0.08f, 0.16f, 0.30f, 0.22f);
  static constexpr engine::Color TextShadow = engine::Color(0.10f, 0.20f, 0.35f, 0.35f);
};

} // namespace Zavik::UI
