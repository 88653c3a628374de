/*
 * Measures label text and turns it into glyph quads. Every path that has a font takes the largest
 * one of the wanted weight and scales its pixel metrics by fontSize over the font's own size, so
 * results come out in the label's local units. LayoutText serves both uses: LocalSize passes it no
 * output vector and gets just the size. Without an ImGui layer, the sizes are estimates.
 */
#include "engine/render/TextMesh3D.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/internal/ImGuiFonts.h"
#include "engine/render/internal/TextLayout.h"

namespace engine {

Vec2 TextMesh3D::LocalSize() const {
  ImGuiLayer* ui = ImGuiLayer::Current();
  if (!ui) {
    // A rough guess: "ab\ncd" at size 10 is five bytes, the line break included, so 25 wide and 20
    // high.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return {0.5f * fontSize * static_cast<float>(text.size()), fontSize * lines};
  }
  return detail::LayoutText(
      *this, detail::ImGuiFonts::Largest(*ui, bold ? FontWeight::Bold : FontWeight::Regular),
      nullptr);
}

// Walks the text once, summing advances per line and keeping the widest. It needs no label object,
// so candidate texts can be tried before one is set. Empty text measures zero in both directions,
// not one line high.
Vec2 TextMesh3D::Measure(std::string_view text, float fontSize, bool bold) {
  if (text.empty()) return {};
  ImGuiLayer* ui = ImGuiLayer::Current();
  ImFont* font =
      ui ? detail::ImGuiFonts::Largest(*ui, bold ? FontWeight::Bold : FontWeight::Regular)
         : nullptr;
  const char* s = text.data();
  const char* end = s + text.size();
  const float scale = font ? fontSize / font->FontSize : 0;
  float width = 0, widest = 0;
  int lines = 1;
  for (const char* p = s; p < end;) {
    unsigned int c = 0;
    p += ImTextCharFromUtf8(&c, p, end);
    if (c == '\n') {
      widest = std::max(widest, width);
      width = 0;
      ++lines;
      continue;
    }
    if (font) {
      if (const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c)))
        width += g->AdvanceX * scale;
    } else {
      // Without the font atlas: a CJK glyph is about 0.69 of the line, Latin a little over half.
      width += fontSize * (c >= 0x2E80 ? 0.69f : 0.56f);
    }
  }
  // The last line has no '\n' to close it, so its width is compared here.
  return {std::max(widest, width), fontSize * static_cast<float>(lines)};
}

float TextMesh3D::CapHeight(float fontSize, bool bold) {
  ImGuiLayer* ui = ImGuiLayer::Current();
  ImFont* font =
      ui ? detail::ImGuiFonts::Largest(*ui, bold ? FontWeight::Bold : FontWeight::Regular)
         : nullptr;
  if (font)
    if (const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>('H')))
      return (g->Y1 - g->Y0) * fontSize / font->FontSize;
  // Noto Sans CJK: capitals 733 units of a 1448-unit line.
  return fontSize * 0.506f;
}

namespace detail {

// Works in two passes, widths and then quads, which must step through the characters alike or
// aligned lines would shift. Quads are appended to `out`, and whatever it already holds stays. A
// null font or empty text adds nothing and returns a zero size.
Vec2 LayoutText(const TextMesh3D& label, ImFont* font, std::vector<GlyphQuad>* out) {
  if (!font || label.text.empty()) return {};
  const float scale = label.fontSize / font->FontSize;
  const char* s = label.text.data();
  const char* end = s + label.text.size();

  // Line widths first: alignment needs them before any glyph is placed.
  std::vector<float> widths(1, 0.0f);
  for (const char* p = s; p < end;) {
    unsigned int c = 0;
    p += ImTextCharFromUtf8(&c, p, end);
    if (c == '\n') {
      widths.push_back(0);
      continue;
    }
    if (const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c)))
      widths.back() += g->AdvanceX * scale;
  }
  const float lineH = label.fontSize;
  const float totalH = lineH * static_cast<float>(widths.size());
  // `top` is the upper edge of the first line, with y growing upwards. Two lines of height 10
  // anchored in the middle start at 10 and end at -10.
  float top = 0;
  switch (label.anchor) {
  case TextAnchorV::Top:
    top = 0;
    break;
  case TextAnchorV::Middle:
    top = totalH * 0.5f;
    break;
  case TextAnchorV::Bottom:
    top = totalH;
    break;
  }
  float maxW = *std::max_element(widths.begin(), widths.end());
  if (!out) return {maxW, totalH};

  size_t line = 0;
  auto lineStart = [&](size_t i) {
    switch (label.alignment) {
    case TextAlignment::Left:
      return 0.0f;
    case TextAlignment::Center:
      return -widths[i] * 0.5f;
    case TextAlignment::Right:
      return -widths[i];
    }
    return 0.0f;
  };
  float x = lineStart(0);
  for (const char* p = s; p < end;) {
    unsigned int c = 0;
    p += ImTextCharFromUtf8(&c, p, end);
    if (c == '\n') {
      ++line;
      x = lineStart(line);
      continue;
    }
    const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c));
    if (!g) continue;
    // A glyph without ink, such as a space, gets no quad but still moves x on.
    if (g->Visible) {
      float y = top - lineH * static_cast<float>(line);
      // Glyph offsets grow downwards from the line's top while local y grows upwards, hence the
      // subtraction: the first corner is the upper left.
      out->push_back({x + g->X0 * scale, y - g->Y0 * scale, x + g->X1 * scale, y - g->Y1 * scale,
                      g->U0, g->V0, g->U1, g->V1});
    }
    x += g->AdvanceX * scale;
  }
  return {maxW, totalH};
}

} // namespace detail
} // namespace engine
