#include "engine/ui/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/ImGuiLayer.h"
#include "engine/render/internal/ImGuiFonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UiDrawContext.h"

namespace engine {
namespace {

// The face for `text` at `px`: a large text made only of a large face's glyphs (digits, a logo)
// is drawn from that face, not enlarged from a smaller one.
ImFont* FontFor(bool bold, float px, std::string_view text) {
  if (ImGuiLayer* layer = ImGuiLayer::Current())
    return detail::ImGuiFonts::Get(*layer, bold ? FontWeight::Bold : FontWeight::Regular, px, text);
  return ImGui::GetFont();
}

struct Line {
  const char* begin;
  const char* end;
  float width;
};

// Splits into lines at newlines and, when wrapping, where a line would pass `wrapWidth`.
std::vector<Line> Lines(ImFont* font, float size, std::string_view s, float wrapWidth) {
  std::vector<Line> out;
  const char* p = s.data();
  const char* end = s.data() + s.size();
  float scale = size / font->FontSize;
  // The test is <= so that text ending in a newline still gives a last, empty line.
  while (p <= end) {
    const char* nl = std::find(p, end, '\n');
    const char* lineStart = p;
    while (true) {
      const char* lineEnd = nl;
      if (wrapWidth > 0 && lineStart < nl) {
        lineEnd = font->CalcWordWrapPositionA(scale, lineStart, nl, wrapWidth);
        if (lineEnd == lineStart) lineEnd = lineStart + 1; // always progress
      }
      float w = font->CalcTextSizeA(size, FLT_MAX, 0, lineStart, lineEnd).x;
      out.push_back({lineStart, lineEnd, w});
      if (lineEnd >= nl) break;
      lineStart = lineEnd;
      while (lineStart < nl && *lineStart == ' ') ++lineStart; // a wrapped line drops its spaces
      if (lineStart >= nl) break;
    }
    if (nl == end) break;
    p = nl + 1;
  }
  return out;
}

ImVec2 Measure(const std::vector<Line>& lines, float size) {
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  return ImVec2(w, size * lines.size());
}

} // namespace

Text::Text() {
  // UiSystem's hit test passes over graphics without this flag, so a press on a label reaches the
  // button it sits on.
  raycastTarget = false;
}

void Text::Populate(UiDrawContext& ctx) const {
  if (text_.empty()) return;
  const RectTransform& rt = rectTransform();
  ImVec2 q[4], a, b;
  ctx.Corners(rt, q, a, b);
  float unit = ctx.UnitsToImGui(rt);
  float size = fontSize * unit;
  if (size < 1) return;
  float boxW = b.x - a.x, boxH = b.y - a.y;
  ImFont* font = FontFor(bold, size, text_);
  auto lines = Lines(font, size, text_, wrap ? boxW : 0);
  if (autoFit) {
    // Shrink by the overflow ratio, then re-check (wrapping changes with the size).
    float minSize = std::min(minFontSize * unit, size);
    for (int i = 0; i < 6; ++i) {
      ImVec2 m = Measure(lines, size);
      if (m.x <= boxW + 0.5f && m.y <= boxH + 0.5f) break;
      float k = std::min(m.x > 0 ? boxW / m.x : 1.0f, m.y > 0 ? boxH / m.y : 1.0f);
      float next = std::max(minSize, size * std::min(k, 0.95f));
      if (next >= size) break;
      size = next;
      font = FontFor(bold, size, text_);
      lines = Lines(font, size, text_, wrap ? boxW : 0);
    }
  }
  ImVec2 m = Measure(lines, size);
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float y = row == 0 ? a.y : row == 1 ? (a.y + b.y - m.y) * 0.5f : b.y - m.y;
  ImU32 main = ctx.Pack(color_);
  ImU32 outline = ctx.Pack(outlineColor);
  ImU32 shadow = ctx.Pack(shadowColor);
  float ow = outlineWidth * unit;
  ImVec2 so(shadowOffset.x * unit, -shadowOffset.y * unit);
  for (auto& l : lines) {
    float x = col == 0 ? a.x : col == 1 ? (a.x + b.x - l.width) * 0.5f : b.x - l.width;
    ImVec2 p(std::floor(x + 0.5f), std::floor(y + 0.5f));
    if (shadowColor.a > 0)
      ctx.drawList->AddText(font, size, ImVec2(p.x + so.x, p.y + so.y), shadow, l.begin, l.end);
    if (outlineColor.a > 0 && ow > 0) {
      // Copies round a ring: eight do for a thin outline; a thick one (a logo) needs more, and
      // a ring inside, or its edge shows steps and gaps.
      const int n = ow > 3 ? 24 : 8;
      for (float r : {ow, ow * 0.55f}) {
        for (int k = 0; k < n; ++k) {
          const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
          ctx.drawList->AddText(font, size, ImVec2(p.x + std::cos(a) * r, p.y + std::sin(a) * r),
                                outline, l.begin, l.end);
        }
        if (ow <= 3) break;
      }
    }
    ctx.drawList->AddText(font, size, p, main, l.begin, l.end);
    y += size;
  }
}

} // namespace engine
