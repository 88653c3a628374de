/*
 * Draws an element into ImGui's draw list, from its corners both as a quad and as an enclosing
 * box. A sprite becomes a textured image over an optional shadow; without one, the shape is
 * stacked back to front as shadow, depth edge, fill and outline, with any gradient recolouring the
 * fill. Lengths in canvas units are scaled to ImGui units first. An element not aligned with the
 * screen axes takes a plain quad on either path, without these extras.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/SpriteTexture.h"
#include "engine/ui/internal/UiDrawContext.h"

namespace engine {
namespace {

Color Darker(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

void FillShape(ImDrawList* dl, ImageShape shape, ImVec2 a, ImVec2 b, float rounding, ImU32 col) {
  switch (shape) {
  case ImageShape::Rect:
    dl->AddRectFilled(a, b, col);
    break;
  case ImageShape::RoundedRect:
    dl->AddRectFilled(a, b, col, rounding);
    break;
  case ImageShape::Circle: {
    ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    // The shorter side sets the radius: a 100 by 60 box gives 30.
    dl->AddCircleFilled(c, std::min(b.x - a.x, b.y - a.y) * 0.5f, col, 48);
    break;
  }
  }
}

// A soft shadow from stacked translucent copies, each a little larger: cheap, and close enough
// to a blur at UI sizes.
void Shadow(ImDrawList* dl, ImageShape shape, ImVec2 a, ImVec2 b, float rounding,
            const ShadowStyle& s, float unit, const UiDrawContext& ctx) {
  const int layers = 6;
  float spread = s.softness * unit;
  // The offset has y up and ImGui has y down, so -10 moves the shadow 10 units lower.
  ImVec2 off(s.offset.x * unit, -s.offset.y * unit);
  for (int i = layers; i >= 1; --i) {
    float grow = spread * static_cast<float>(i) / layers;
    Color c = s.color;
    // Larger layers are fainter: with a colour alpha of 0.28, layer 1 gets about 0.103 and layer 6
    // about 0.017.
    c.a = s.color.a * 2.2f / layers * (1.0f - (i - 1) / static_cast<float>(layers));
    FillShape(dl, shape, ImVec2(a.x + off.x - grow * 0.5f, a.y + off.y - grow * 0.5f),
              ImVec2(b.x + off.x + grow * 0.5f, b.y + off.y + grow * 0.5f), rounding + grow * 0.5f,
              ctx.Pack(c));
  }
}

// Recolours the vertices just added from top to bottom: a gradient for any shape.
void Gradient(ImDrawList* dl, int firstVtx, float top, float bottom, ImU32 colTop, ImU32 colBot) {
  ImVec4 t = ImGui::ColorConvertU32ToFloat4(colTop), b = ImGui::ColorConvertU32ToFloat4(colBot);
  float h = std::max(bottom - top, 1.0f);
  for (int i = firstVtx; i < dl->VtxBuffer.Size; ++i) {
    ImDrawVert& v = dl->VtxBuffer[i];
    float k = Clamp01((v.pos.y - top) / h);
    // Each vertex keeps its own alpha, because ImGui smooths edges with transparent fringe
    // vertices that would otherwise turn solid.
    ImVec4 c(t.x + (b.x - t.x) * k, t.y + (b.y - t.y) * k, t.z + (b.z - t.z) * k,
             ImGui::ColorConvertU32ToFloat4(v.col).w);
    v.col = ImGui::ColorConvertFloat4ToU32(c);
  }
}

} // namespace

Image& Image::Rounded(float radius, bool withShadow) {
  shape = ImageShape::RoundedRect;
  cornerRadius = radius;
  shadow.enabled = withShadow;
  return *this;
}

void Image::Populate(UiDrawContext& ctx) const {
  ImDrawList* dl = ctx.drawList;
  const RectTransform& rt = rectTransform();
  ImVec2 q[4], a, b;
  bool axisAligned = ctx.Corners(rt, q, a, b);
  if (b.x - a.x < 0.5f || b.y - a.y < 0.5f) return;
  float unit = ctx.UnitsToImGui(rt);
  ImU32 col = ctx.Pack(color_);

  if (sprite_) {
    ImTextureID tex =
        reinterpret_cast<ImTextureID>(static_cast<intptr_t>(detail::SpriteTexture(*sprite_)));
    if (!tex) return;
    if (!axisAligned) {
      // The list starts at corner 1, the top-left, to match texture coordinate (0, 0).
      dl->AddImageQuad(tex, q[1], q[2], q[3], q[0], ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1),
                       ImVec2(0, 1), col);
      return;
    }
    if (preserveAspect && sprite_->height() > 0) {
      float aspect = static_cast<float>(sprite_->width()) / sprite_->height();
      float w = b.x - a.x, h = b.y - a.y;
      // A 200 by 100 sprite in a 300 by 300 box has aspect 2, so it becomes 300 by 150, centred.
      float fw = std::min(w, h * aspect), fh = fw / aspect;
      ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      a = ImVec2(c.x - fw * 0.5f, c.y - fh * 0.5f);
      b = ImVec2(c.x + fw * 0.5f, c.y + fh * 0.5f);
    }
    float r = shape == ImageShape::RoundedRect ? cornerRadius * unit : 0;
    if (shadow.enabled) Shadow(dl, shape, a, b, r, shadow, unit, ctx);
    dl->AddImageRounded(tex, a, b, ImVec2(0, 0), ImVec2(1, 1), col, r);
    return;
  }

  if (!axisAligned) {
    dl->AddQuadFilled(q[0], q[1], q[2], q[3], col);
    return;
  }
  // Capped at half the shorter side: a radius of 24 in a box 30 high becomes 15.
  float rounding = shape == ImageShape::RoundedRect
                       ? std::min(cornerRadius * unit, std::min(b.x - a.x, b.y - a.y) * 0.5f)
                       : 0;
  if (shadow.enabled) Shadow(dl, shape, a, b, rounding, shadow, unit, ctx);
  if (depth > 0) {
    float d = depth * unit;
    // Drawn before the fill, so an opaque fill leaves only the strip of height `d` below it
    // showing.
    FillShape(dl, shape, ImVec2(a.x, a.y + d), ImVec2(b.x, b.y + d), rounding,
              ctx.Pack(Darker(color_, 0.68f)));
  }
  // Marks where the fill's vertices begin, so the gradient leaves the shadow and depth edge alone.
  int first = dl->VtxBuffer.Size;
  FillShape(dl, shape, a, b, rounding, col);
  if (gradientBottom.a > 0) {
    Color bottom = gradientBottom;
    bottom.a = color_.a;
    Gradient(dl, first, a.y, b.y, col, ctx.Pack(bottom));
  }
  if (outlineWidth > 0) {
    float w = outlineWidth * unit;
    // A stroke is centred on its path, so moving the path in by half the width keeps the border
    // inside.
    ImVec2 ia(a.x + w * 0.5f, a.y + w * 0.5f), ib(b.x - w * 0.5f, b.y - w * 0.5f);
    if (shape == ImageShape::Circle)
      dl->AddCircle(ImVec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f),
                    std::min(ib.x - ia.x, ib.y - ia.y) * 0.5f, ctx.Pack(outlineColor), 48, w);
    else
      dl->AddRect(ia, ib, ctx.Pack(outlineColor), std::max(0.0f, rounding - w * 0.5f), 0, w);
  }
}

} // namespace engine
