#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "engine/render/TrailEffect.h"
#include "engine/render/internal/GpuTrash.h"
#include "engine/render/internal/GraphicsDeviceInternal.h"
#include "engine/render/internal/ImGuiFonts.h"
#include "engine/render/internal/MeshGpu.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/TextLayout.h"

namespace engine {

namespace {

Renderer* gCurrent = nullptr; // follows the renderers' lifetimes: no reset step

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

GLuint Compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("shader compile failed: ") + log);
  }
  return s;
}

GLuint Link(const char* vs, const char* fs) {
  GLuint p = glCreateProgram();
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("program link failed: ") + log);
  }
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

// Upper-left 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Mat4& m, float out[9]) {
  float a = m.m[0], b = m.m[4], c = m.m[8];
  float d = m.m[1], e = m.m[5], f = m.m[9];
  float g = m.m[2], h = m.m[6], i = m.m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  float det = a * A + b * B + c * C;
  float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  // inverse = adj^T / det; its transpose = cofactor matrix / det, stored column-major.
  float cof[9] = {A, B, C, D, E, F, G, H, I}; // rows of the cofactor matrix
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) out[col * 3 + r] = cof[r * 3 + col] * inv;
}

struct Plane {
  Vec3 n;
  float d;
};

// The six planes of a view-projection (Gribb/Hartmann), normals pointing inwards.
void FrustumPlanes(const Mat4& vp, Plane out[6]) {
  auto row = [&](int r) { return Vec4{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Vec4 p[6] = {{r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w},
               {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
               {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w},
               {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
               {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w},
               {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
  for (int i = 0; i < 6; ++i) {
    Vec3 n{p[i].x, p[i].y, p[i].z};
    float len = n.Magnitude();
    out[i] = {n / len, p[i].w / len};
  }
}

bool Visible(const Plane planes[6], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    const Plane& p = planes[i];
    float r = b.extents.x * std::fabs(p.n.x) + b.extents.y * std::fabs(p.n.y) +
              b.extents.z * std::fabs(p.n.z);
    if (Dot(p.n, b.center) + p.d < -r) return false;
  }
  return true;
}

Bounds WorldBounds(const Mat4& m, const Bounds& b) {
  Vec3 c = m.MultiplyPoint(b.center);
  Vec3 e{std::fabs(m(0, 0)) * b.extents.x + std::fabs(m(0, 1)) * b.extents.y +
             std::fabs(m(0, 2)) * b.extents.z,
         std::fabs(m(1, 0)) * b.extents.x + std::fabs(m(1, 1)) * b.extents.y +
             std::fabs(m(1, 2)) * b.extents.z,
         std::fabs(m(2, 0)) * b.extents.x + std::fabs(m(2, 1)) * b.extents.y +
             std::fabs(m(2, 2)) * b.extents.z};
  return {c, e};
}

struct SpriteVertex {
  float x, y, z, u, v, r, g, b, a;
};

} // namespace

struct Renderer::Impl {
  Scene* scene = nullptr;
  GraphicsDevice* device = nullptr;
  ImGuiLayer* ui = nullptr;
  Lighting lighting;
  RenderStats stats;
  bool gl = false;
  uint64_t contextSerial = 0;

  GLuint litProg = 0, depthProg = 0, bgProg = 0, spriteProg = 0;
  GLuint emptyVao = 0, spriteVao = 0, spriteVbo = 0, whiteTex = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  struct LitLoc {
    GLint model, normalMat, viewProj, lightViewProj, color, toLight, lightColor, sky, ground,
        camPos, rim, emission, unlit, shadowOn, shadowStrength, shadowTexel, shadowMap;
  } lit{};
  GLint depthModel = -1, depthLvp = -1, bgBottom = -1, bgTop = -1, spriteVp = -1, spriteTex = -1;

  struct Overlay {
    int id;
    OverlayLayer layer;
    int order;
    std::function<void()> fn;
  };
  std::vector<Overlay> overlays;
  int nextOverlayId = 1;
  std::string pendingShot;
  bool lastShotOk = false;

  // Per-frame scratch, kept to avoid reallocating.
  struct Item {
    MeshRenderer* r;
    Mat4 model;
    Bounds bounds;
    float depth;
  };
  std::vector<Item> opaque, transparent, casters;
  std::vector<SpriteVertex> sprites;
  std::vector<detail::GlyphQuad> glyphs;

  void InitGl() {
    litProg = Link(detail::kLitVs, detail::kLitFs);
    depthProg = Link(detail::kDepthVs, detail::kDepthFs);
    bgProg = Link(detail::kBackgroundVs, detail::kBackgroundFs);
    spriteProg = Link(detail::kSpriteVs, detail::kSpriteFs);
    auto L = [&](const char* n) { return glGetUniformLocation(litProg, n); };
    lit = {L("u_model"),         L("u_normalMat"), L("u_viewProj"),
           L("u_lightViewProj"), L("u_color"),     L("u_toLight"),
           L("u_lightColor"),    L("u_sky"),       L("u_ground"),
           L("u_camPos"),        L("u_rim"),       L("u_emission"),
           L("u_unlit"),         L("u_shadowOn"),  L("u_shadowStrength"),
           L("u_shadowTexel"),   L("u_shadowMap")};
    depthModel = glGetUniformLocation(depthProg, "u_model");
    depthLvp = glGetUniformLocation(depthProg, "u_lightViewProj");
    bgBottom = glGetUniformLocation(bgProg, "u_bottom");
    bgTop = glGetUniformLocation(bgProg, "u_top");
    spriteVp = glGetUniformLocation(spriteProg, "u_viewProj");
    spriteTex = glGetUniformLocation(spriteProg, "u_tex");

    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    glBindVertexArray(0);

    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }

  void EnsureShadowMap(int size) {
    if (shadowTex && shadowSize == size) return;
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    shadowSize = size;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("shadow framebuffer incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void DrainTrash() {
    for (const auto& e : detail::GpuTrash::Take()) {
      if (e.context != contextSerial) continue; // that context is gone with its objects
      if (e.vao) glDeleteVertexArrays(1, &e.vao);
      if (e.vbo) glDeleteBuffers(1, &e.vbo);
      if (e.ibo) glDeleteBuffers(1, &e.ibo);
    }
  }

  // Uploads (or refreshes) the mesh's GPU copy; interleaved position, normal, colour.
  bool Upload(Mesh& mesh) {
    Mesh::Gpu& g = mesh.gpu();
    if (g.vao && g.context == contextSerial && g.version == mesh.version()) return true;
    if (mesh.indices().empty()) return false;
    if (g.context != contextSerial) g = {};
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
    }
    size_t n = mesh.vertexCount();
    std::vector<float> v(n * 10);
    const auto& p = mesh.positions();
    const auto& nr = mesh.normals();
    const auto& c = mesh.colors();
    for (size_t i = 0; i < n; ++i) {
      float* o = &v[i * 10];
      o[0] = p[i * 3], o[1] = p[i * 3 + 1], o[2] = p[i * 3 + 2];
      o[3] = nr[i * 3], o[4] = nr[i * 3 + 1], o[5] = nr[i * 3 + 2];
      for (int k = 0; k < 4; ++k) o[6 + k] = c.empty() ? 1.0f : c[i * 4 + k];
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * 4),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    g.version = mesh.version();
    g.context = contextSerial;
    return true;
  }

  void DrawMesh(Mesh& mesh) {
    glBindVertexArray(mesh.gpu().vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices().size()), GL_UNSIGNED_INT,
                   nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(mesh.triangleCount());
  }

  void DrawBackground(const Camera* cam) {
    Color bottom = cam ? cam->backgroundColor : Color::Hex(0x202830);
    Color top =
        cam && cam->clearMode == CameraClear::VerticalGradient ? cam->backgroundTopColor : bottom;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(bgProg);
    glUniform3f(bgBottom, bottom.r, bottom.g, bottom.b);
    glUniform3f(bgTop, top.r, top.g, top.b);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }

  // Collects what the camera sees, split into opaque and transparent, plus shadow casters.
  void Gather(const Camera& cam, const Plane planes[6], Vec3 camPos, Vec3 camFwd) {
    opaque.clear();
    transparent.clear();
    casters.clear();
    for (MeshRenderer* r : MeshRenderer::Live()) {
      if (&r->gameObject().scene() != scene || !r->mesh() || r->mesh()->indices().empty()) continue;
      Item it{r, r->transform().localToWorldMatrix(), {}, 0};
      it.bounds = WorldBounds(it.model, r->mesh()->bounds());
      it.depth = Dot(it.bounds.center - camPos, camFwd);
      if (r->castShadows && !r->material.transparent) casters.push_back(it);
      if (!Visible(planes, it.bounds)) continue;
      (r->material.transparent ? transparent : opaque).push_back(it);
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
  }

  // Fits an orthographic light view around the visible shadow casters and draws their depth.
  bool ShadowPass(const Plane planes[6], Mat4& lightViewProj) {
    if (!lighting.shadows || casters.empty()) return false;
    bool any = false;
    Bounds fit{};
    for (const Item& it : casters) {
      if (!Visible(planes, it.bounds)) continue;
      if (!any) fit = it.bounds, any = true;
      fit.Encapsulate(it.bounds.min());
      fit.Encapsulate(it.bounds.max());
    }
    if (!any) return false;
    int size = std::clamp(lighting.shadowMapSize, 256, 2048);
    EnsureShadowMap(size);
    Vec3 dir = lighting.direction.Normalized();
    float radius = fit.extents.Magnitude() + 0.5f;
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Mat4 view = Mat4::LookAt(Vec3{}, dir, up);
    // Snap the centre to whole texels so the edges don't crawl as the camera climbs.
    Vec3 c = view.MultiplyPoint(fit.center);
    float texel = 2 * radius / size;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    Mat4 proj = Mat4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                            -c.z - radius * 4, -c.z + radius * 4);
    lightViewProj = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depthProg);
    glUniformMatrix4fv(depthLvp, 1, GL_FALSE, lightViewProj.m);
    Plane lightPlanes[6];
    FrustumPlanes(lightViewProj, lightPlanes);
    for (const Item& it : casters) {
      if (!Visible(lightPlanes, it.bounds) || !Upload(*it.r->mesh())) continue;
      glUniformMatrix4fv(depthModel, 1, GL_FALSE, it.model.m);
      DrawMesh(*it.r->mesh());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
  }

  void DrawLit(const std::vector<Item>& items, const Mat4& viewProj, const Mat4& lvp, bool shadowOn,
               Vec3 camPos) {
    glUseProgram(litProg);
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, viewProj.m);
    glUniformMatrix4fv(lit.lightViewProj, 1, GL_FALSE, lvp.m);
    Vec3 toLight = -lighting.direction.Normalized();
    glUniform3f(lit.toLight, toLight.x, toLight.y, toLight.z);
    float li = lighting.intensity, ai = lighting.ambientIntensity;
    glUniform3f(lit.lightColor, lighting.color.r * li, lighting.color.g * li,
                lighting.color.b * li);
    glUniform3f(lit.sky, lighting.skyAmbient.r * ai, lighting.skyAmbient.g * ai,
                lighting.skyAmbient.b * ai);
    glUniform3f(lit.ground, lighting.groundAmbient.r * ai, lighting.groundAmbient.g * ai,
                lighting.groundAmbient.b * ai);
    glUniform3f(lit.camPos, camPos.x, camPos.y, camPos.z);
    glUniform1f(lit.shadowStrength, lighting.shadowStrength);
    glUniform2f(lit.shadowTexel, shadowSize ? 1.0f / shadowSize : 0.0f,
                shadowSize ? 1.0f / shadowSize : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glUniform1i(lit.shadowMap, 0);
    float nm[9];
    for (const Item& it : items) {
      if (!Upload(*it.r->mesh())) continue;
      const Material& m = it.r->material;
      glUniformMatrix4fv(lit.model, 1, GL_FALSE, it.model.m);
      NormalMatrix(it.model, nm);
      glUniformMatrix3fv(lit.normalMat, 1, GL_FALSE, nm);
      glUniform4f(lit.color, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform1f(lit.rim, m.rim);
      glUniform1f(lit.emission, m.emission);
      glUniform1f(lit.unlit, m.unlit ? 1.0f : 0.0f);
      glUniform1f(lit.shadowOn, shadowOn && it.r->receiveShadows ? 1.0f : 0.0f);
      DrawMesh(*it.r->mesh());
      ++stats.meshRenderers;
    }
  }

  void PushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0, float v0, float u1, float v1, Color col) {
    sprites.push_back({a.x, a.y, a.z, u0, v1, col.r, col.g, col.b, col.a});
    sprites.push_back({b.x, b.y, b.z, u1, v1, col.r, col.g, col.b, col.a});
    sprites.push_back({c.x, c.y, c.z, u1, v0, col.r, col.g, col.b, col.a});
    sprites.push_back({a.x, a.y, a.z, u0, v1, col.r, col.g, col.b, col.a});
    sprites.push_back({c.x, c.y, c.z, u1, v0, col.r, col.g, col.b, col.a});
    sprites.push_back({d.x, d.y, d.z, u0, v0, col.r, col.g, col.b, col.a});
  }

  // Camera-facing ribbons through each trail's points, fading towards the tail.
  void BuildTrails(Vec3 camPos, Vec2 whiteUv) {
    double now = Time::time();
    for (TrailEffect* t : TrailEffect::Live()) {
      if (&t->gameObject().scene() != scene) continue;
      std::vector<TrailEffect::Point> pts = t->points();
      Vec3 head = t->transform().position();
      if (pts.empty() || (head - pts.back().position).SqrMagnitude() > 1e-10f)
        pts.push_back({head, now});
      if (pts.size() < 2) continue;
      ++stats.trails;
      float life = std::max(t->time, 1e-3f);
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

  // Glyph quads in world space; mirrored when the camera sees the label from its front (+z)
  // side so the text always reads left to right.
  void BuildLabels(Vec3 camPos, const Plane planes[6]) {
    if (!ui) return;
    for (TextMesh3D* t : TextMesh3D::Live()) {
      if (&t->gameObject().scene() != scene || t->text.empty()) continue;
      ImFont* font =
          detail::ImGuiFonts::Largest(*ui, t->bold ? FontWeight::Bold : FontWeight::Regular);
      glyphs.clear();
      Vec2 size = detail::LayoutText(*t, font, &glyphs);
      if (glyphs.empty()) continue;
      Mat4 m = t->transform().localToWorldMatrix();
      Bounds lb{{0, 0, 0}, {size.x, size.y, 0.01f}};
      if (!Visible(planes, WorldBounds(m, lb))) continue;
      ++stats.textLabels;
      Vec3 camLocal = m.Inverse().MultiplyPoint(camPos);
      float flip = camLocal.z < 0 ? -1.0f : 1.0f;
      auto P = [&](float x, float y) { return m.MultiplyPoint({x * flip, y, 0}); };
      float o = t->outline ? t->fontSize * 0.05f : 0.0f;
      if (o > 0) {
        const float offs[8][2] = {{-o, -o}, {o, -o}, {-o, o}, {o, o},
                                  {0, o},   {0, -o}, {o, 0},  {-o, 0}};
        for (const auto& g : glyphs)
          for (const auto& d : offs)
            PushQuad(P(g.x0 + d[0], g.y1 + d[1]), P(g.x1 + d[0], g.y1 + d[1]),
                     P(g.x1 + d[0], g.y0 + d[1]), P(g.x0 + d[0], g.y0 + d[1]), g.u0, g.v0, g.u1,
                     g.v1, t->outlineColor);
      }
      for (const auto& g : glyphs)
        PushQuad(P(g.x0, g.y1), P(g.x1, g.y1), P(g.x1, g.y0), P(g.x0, g.y0), g.u0, g.v0, g.u1, g.v1,
                 t->color);
    }
  }

  void DrawSprites(const Mat4& viewProj, GLuint tex) {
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
    sprites.clear();
  }

  void DrawScene() {
    const int w = device->width(), h = device->height();
    Camera* cam = Camera::main();
    if (cam && &cam->gameObject().scene() != scene) cam = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    DrawBackground(cam);
    if (!cam) return;

    Mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    Plane planes[6];
    FrustumPlanes(viewProj, planes);
    Vec3 camPos = cam->transform().position();
    Vec3 camFwd = cam->transform().rotation() * Vec3{0, 0, -1};
    Gather(*cam, planes, camPos, camFwd);

    Mat4 lvp;
    bool shadowOn = ShadowPass(planes, lvp);
    glViewport(0, 0, w, h);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    DrawLit(opaque, viewProj, lvp, shadowOn, camPos);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawLit(transparent, viewProj, lvp, shadowOn, camPos);

    glDisable(GL_CULL_FACE);
    GLuint atlas = ui ? detail::ImGuiFonts::AtlasTexture(*ui) : 0;
    Vec2 whiteUv{0.5f, 0.5f};
    if (atlas) {
      ImVec2 wp = ImGui::GetIO().Fonts->TexUvWhitePixel;
      whiteUv = {wp.x, wp.y};
    }
    BuildTrails(camPos, whiteUv);
    DrawSprites(viewProj, atlas ? atlas : whiteTex);
    // Labels sit just in front of a face: a small offset keeps them from fighting it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    BuildLabels(camPos, planes);
    DrawSprites(viewProj, atlas);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }

  void DrawOverlays() {
    if (!ui) return;
    ui->NewFrame();
    for (size_t i = 0; i < overlays.size(); ++i) overlays[i].fn();
    ui->Render();
  }

  bool Capture(const std::string& path) {
    const int w = device->width(), h = device->height();
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (glGetError() != GL_NO_ERROR) {
      Log::Error("screenshot: reading the frame failed");
      return false;
    }
    // GL rows run bottom-up; PNG rows top-down. The surface's alpha is not what the player sees.
    std::vector<unsigned char> flipped(px.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
      unsigned char* dst = &flipped[static_cast<size_t>(h - 1 - y) * row];
      std::copy_n(&px[static_cast<size_t>(y) * row], row, dst);
      for (size_t x = 3; x < row; x += 4) dst[x] = 255;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row))) {
      Log::Error("screenshot: cannot write " + path);
      return false;
    }
    Log::Info("screenshot written: " + path);
    return true;
  }
};

Renderer::Renderer(Scene& scene, GraphicsDevice& device, ImGuiLayer* ui)
    : impl_(std::make_unique<Impl>()) {
  impl_->scene = &scene;
  impl_->device = &device;
  impl_->ui = ui;
  impl_->gl = device.hasGL();
  impl_->contextSerial = ContextSerial(device);
  if (impl_->gl) impl_->InitGl();
  gCurrent = this;
}

Renderer::~Renderer() {
  if (gCurrent == this) gCurrent = nullptr;
  if (!impl_->gl) return;
  Impl& i = *impl_;
  // Mesh copies of this context die with it; drop their handles so nothing frees them later.
  for (MeshRenderer* r : MeshRenderer::Live())
    if (r->mesh() && r->mesh()->hasGpu() && r->mesh()->gpu().context == i.contextSerial) {
      Mesh::Gpu& g = r->mesh()->gpu();
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ibo);
      g = {};
    }
  i.DrainTrash();
  for (GLuint p : {i.litProg, i.depthProg, i.bgProg, i.spriteProg}) glDeleteProgram(p);
  glDeleteVertexArrays(1, &i.emptyVao);
  glDeleteVertexArrays(1, &i.spriteVao);
  glDeleteBuffers(1, &i.spriteVbo);
  glDeleteTextures(1, &i.whiteTex);
  if (i.shadowTex) glDeleteTextures(1, &i.shadowTex);
  if (i.shadowFbo) glDeleteFramebuffers(1, &i.shadowFbo);
}

int Renderer::Attach(FrameLoop& loop, int order) {
  return loop.AddHook(
      FramePhase::Render, [this] { RenderFrame(); }, order);
}

void Renderer::RenderFrame() {
  Impl& i = *impl_;
  auto t0 = Clock::now();
  RenderStats s;
  s.frames = i.stats.frames + 1;
  i.stats = s;
  if (!i.gl) return;
  i.DrainTrash();
  i.DrawScene();
  i.DrawOverlays();
  if (!i.pendingShot.empty()) {
    i.lastShotOk = i.Capture(i.pendingShot);
    i.pendingShot.clear();
  }
  i.stats.cpuMs = MsSince(t0);
  auto t1 = Clock::now();
  i.device->Present();
  i.stats.presentMs = MsSince(t1);
}

bool Renderer::SaveScreenshot(const std::string& path) {
  Impl& i = *impl_;
  if (!i.gl) {
    Log::Warning("screenshot: nothing is drawn without a GL context");
    return false;
  }
  RenderStats keep = i.stats;
  i.DrawScene();
  i.DrawOverlays();
  i.stats = keep;
  return i.Capture(path);
}

void Renderer::RequestScreenshot(const std::string& path) {
  impl_->pendingShot = path;
}
bool Renderer::lastScreenshotOk() const {
  return impl_->lastShotOk;
}

int Renderer::AddOverlay(OverlayLayer layer, std::function<void()> draw, int order) {
  int id = impl_->nextOverlayId++;
  impl_->overlays.push_back({id, layer, order, std::move(draw)});
  std::stable_sort(impl_->overlays.begin(), impl_->overlays.end(),
                   [](const auto& a, const auto& b) {
                     return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
                   });
  return id;
}

void Renderer::RemoveOverlay(int id) {
  auto& o = impl_->overlays;
  o.erase(std::remove_if(o.begin(), o.end(), [id](const auto& x) { return x.id == id; }), o.end());
}

Lighting& Renderer::lighting() {
  return impl_->lighting;
}
const RenderStats& Renderer::stats() const {
  return impl_->stats;
}
Renderer* Renderer::Current() {
  return gCurrent;
}

} // namespace engine
