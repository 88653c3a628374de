/*
 * Turns trails and 3D labels into one list of world-space triangles and draws it in a single call.
 * The build methods append to the shared `sprites` vector; DrawSprites uploads it, draws it and
 * empties it. One flush uses one texture, so all that was appended since the last flush must have
 * UVs meant for that texture: trails use the single point they are given, labels their glyphs'
 * places in the font atlas.
 */
#include "engine/render/internal/RendererImpl.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "engine/render/internal/ImGuiFonts.h"

namespace engine {

// The corners go round the quad, with a at (u0, v1) and c at (u1, v0). It is split along a-c into
// two triangles of three full vertices each, as the batch has no index buffer.
void Renderer::Impl::PushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0, float v0, float u1,
                              float v1, Color col) {
  sprites.push_back({a.x, a.y, a.z, u0, v1, col.r, col.g, col.b, col.a});
  sprites.push_back({b.x, b.y, b.z, u1, v1, col.r, col.g, col.b, col.a});
  sprites.push_back({c.x, c.y, c.z, u1, v0, col.r, col.g, col.b, col.a});
  sprites.push_back({a.x, a.y, a.z, u0, v1, col.r, col.g, col.b, col.a});
  sprites.push_back({c.x, c.y, c.z, u1, v0, col.r, col.g, col.b, col.a});
  sprites.push_back({d.x, d.y, d.z, u0, v0, col.r, col.g, col.b, col.a});
}

void Renderer::Impl::BuildTrails(Vec3 camPos, Vec2 whiteUv) {
  double now = Time::time();
  for (TrailEffect* t : TrailEffect::Live()) {
    if (&t->gameObject().scene() != scene) continue;
    // A copy, because the head is appended for drawing only and must not end up in the recorded
    // points.
    std::vector<TrailEffect::Point> pts = t->points();
    Vec3 head = t->transform().position();
    // The head is added only when it is more than 1e-5 units from the last point; a repeated
    // position would give a segment with no direction.
    if (pts.empty() || (head - pts.back().position).SqrMagnitude() > 1e-10f)
      pts.push_back({head, now});
    if (pts.size() < 2) continue;
    ++stats.trails;
    float life = std::max(t->time, 1e-3f);
    // Half-width offset and colour at point i. The offset is perpendicular to both the ribbon's
    // direction, taken between the neighbouring points, and the line to the camera, so the ribbon
    // faces the viewer. With a life of 0.35 s, a point 0.07 s old has k = 0.2, and widths 0.5 to 0
    // give 0.4, or 0.2 to each side.
    auto side = [&](size_t i) {
      Vec3 a = pts[i > 0 ? i - 1 : i].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
      Vec3 s = Cross(b - a, camPos - pts[i].position).Normalized();
      float k = Clamp01(static_cast<float>((now - pts[i].time) / life)); // 0 head, 1 tail
      float w = LerpF(t->startWidth, t->endWidth, k) * 0.5f;
      Color c{LerpF(t->startColor.r, t->endColor.r, k), LerpF(t->startColor.g, t->endColor.g, k),
              LerpF(t->startColor.b, t->endColor.b, k), LerpF(t->startColor.a, t->endColor.a, k)};
      return std::pair{s * w, c};
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      // Neighbouring segments compute the same offset for the point they share, so the ribbon has
      // no gaps at its joints.
      auto [s0, c0] = side(i);
      auto [s1, c1] = side(i + 1);
      Vec3 p0 = pts[i].position, p1 = pts[i + 1].position;
      SpriteVertex v[4] = {{0}, {0}, {0}, {0}};
      Vec3 q[4] = {p0 - s0, p0 + s0, p1 + s1, p1 - s1};
      Color cc[4] = {c0, c0, c1, c1};
      for (int k = 0; k < 4; ++k)
        v[k] = {q[k].x, q[k].y, q[k].z, whiteUv.x, whiteUv.y, cc[k].r, cc[k].g, cc[k].b, cc[k].a};
      for (int k : {0, 1, 2, 0, 2, 3}) sprites.push_back(v[k]);
    }
  }
}

void Renderer::Impl::BuildLabels(Vec3 camPos, const Plane planes[6]) {
  if (!ui) return;
  for (TextMesh3D* t : TextMesh3D::Live()) {
    if (&t->gameObject().scene() != scene || t->text.empty()) continue;
    ImFont* font =
        detail::ImGuiFonts::Largest(*ui, t->bold ? FontWeight::Bold : FontWeight::Regular);
    // LayoutText appends, so the previous label's glyphs have to go first.
    glyphs.clear();
    Vec2 size = detail::LayoutText(*t, font, &glyphs);
    if (glyphs.empty()) continue;
    Mat4 m = t->transform().localToWorldMatrix();
    Bounds lb{{0, 0, 0}, {size.x, size.y, 0.01f}};
    if (!detail::Visible(planes, detail::WorldBounds(m, lb))) continue;
    ++stats.textLabels;
    // Seen from its -z side the label's local x runs right to left. Negating x there keeps the
    // text readable; a camera exactly at z = 0 gets no flip.
    Vec3 camLocal = m.Inverse().MultiplyPoint(camPos);
    float flip = camLocal.z < 0 ? -1.0f : 1.0f;
    auto P = [&](float x, float y) { return m.MultiplyPoint({x * flip, y, 0}); };
    // The outline is the glyph drawn eight more times, shifted by 5% of the font size: 0.5 units
    // at size 10.
    float o = t->outline ? t->fontSize * 0.05f : 0.0f;
    if (o > 0) {
      const float offs[8][2] = {{-o, -o}, {o, -o}, {-o, o}, {o, o},
                                {0, o},   {0, -o}, {o, 0},  {-o, 0}};
      // The outlines of all glyphs come before any face, so no outline is drawn over a
      // neighbouring letter.
      for (const auto& g : glyphs)
        for (const auto& d : offs)
          PushQuad(P(g.x0 + d[0], g.y1 + d[1]), P(g.x1 + d[0], g.y1 + d[1]),
                   P(g.x1 + d[0], g.y0 + d[1]), P(g.x0 + d[0], g.y0 + d[1]), g.u0, g.v0, g.u1, g.v1,
                   t->outlineColor);
    }
    for (const auto& g : glyphs)
      PushQuad(P(g.x0, g.y1), P(g.x1, g.y1), P(g.x1, g.y0), P(g.x0, g.y0), g.u0, g.v0, g.u1, g.v1,
               t->color);
  }
}

// Sets its own program, texture and buffers, while blending and depth state are the caller's. An
// empty batch costs no draw call.
void Renderer::Impl::DrawSprites(const Mat4& viewProj, GLuint tex) {
  if (sprites.empty()) return;
  glUseProgram(spriteProg);
  glUniformMatrix4fv(spriteVp, 1, GL_FALSE, viewProj.m);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex);
  glUniform1i(spriteTex, 0);
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.size() * sizeof(SpriteVertex)),
               sprites.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprites.size()));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(sprites.size() / 3);
  // Keeps the capacity for the next batch and stops these triangles from being drawn twice.
  sprites.clear();
}

} // namespace engine
