#pragma once
// Lays out a TextMesh3D's text as glyph quads in the label's local units
// (x to the reading right, y up), from an ImGui font. Shared by the renderer
// and TextMesh3D::LocalSize.

#include <vector>

#include "engine/core/Math.h"

struct ImFont;

namespace engine {
class TextMesh3D;
}

namespace engine::detail {

struct GlyphQuad {
  float x0, y0, x1, y1; ///< local units; y0 is the top edge
  float u0, v0, u1, v1;
};

/// Appends the glyphs of `label` to `out` (may be null to measure only); returns width, height.
Vec2 LayoutText(const TextMesh3D& label, ImFont* font, std::vector<GlyphQuad>* out);

} // namespace engine::detail
