#pragma once
// TextMesh3D: a text label placed in the world, drawn with the UI font atlas
// (CJK included), depth-tested against the scene. The text lies in the
// object's local xy plane. It reads correctly from whichever side the camera
// sees it: viewed along the label's forward (+z) axis the text runs along its
// local -x, viewed from the other side along +x. A label turned (0, 180, 0)
// in front of a slab's +z face thus reads left to right for a camera on +z.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LiveComponent.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class TextAnchorV { Top, Middle, Bottom };

class TextMesh3D : public LiveComponent<TextMesh3D> {
public:
  /// UTF-8 text; '\n' starts a new line.
  std::string text;
  /// Height of one line in the label's local units (the world size follows the scale).
  float fontSize = 10.0f;
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::Center;
  TextAnchorV anchor = TextAnchorV::Middle;
  bool bold = true;
  /// A soft dark edge behind the glyphs that keeps light text readable on light surfaces.
  bool outline = true;
  Color outlineColor{0, 0, 0, 0.45f};

  void SetText(std::string t) { text = std::move(t); }
  /// Size of the laid-out text in local units (width, height). Needs the font atlas (ImGuiLayer);
  /// without one, estimates half an em per byte.
  Vec2 LocalSize() const;
  /// Size (width, height) `text` would take at `fontSize`, as LocalSize measures it.
  static Vec2 Measure(std::string_view text, float fontSize, bool bold = true);
  /// Height of a capital letter (the ink of "H") at `fontSize`, in the same units. Without the
  /// font atlas, the font's own proportion.
  static float CapHeight(float fontSize, bool bold = true);
};

/// Kept for callers that use the other name.
using TextLabel3D = TextMesh3D;

} // namespace engine
