/*
 * Draws one scene through one camera with OpenGL and puts the overlays on top. A frame frees GPU
 * objects queued for deletion, gathers the live mesh renderers into opaque, transparent and
 * shadow-casting lists, and then draws shadows, opaque meshes, background, transparent meshes,
 * trails and labels in that order. The lists, the content box and the still-scene key live in
 * Impl, so Gather must run before the key and the box are computed from them. A scene drawn into
 * its own buffer can be kept for the next frame when the key is unchanged. Without a GL context
 * the drawing calls do nothing but bookkeeping.
 */
#include "engine/render/Renderer.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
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
#include "engine/render/internal/RendererImpl.h"

namespace engine {

namespace {

// The renderer constructed last wins. Destroying it leaves this null even if an older renderer
// still exists.
Renderer* gCurrent = nullptr; // follows the renderers' lifetimes: no reset step

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Upper-left 3x3 of the inverse transpose: normals stay perpendicular under non-uniform scale.
void NormalMatrix(const Mat4& m, float out[9]) {
  // The matrix is column-major, so a, b, c are its first row, taken from elements 0, 4 and 8.
  float a = m.m[0], b = m.m[4], c = m.m[8];
  float d = m.m[1], e = m.m[5], f = m.m[9];
  float g = m.m[2], h = m.m[6], i = m.m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
  float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
  float det = a * A + b * B + c * C;
  // A scale that flattens an axis has no inverse. The result is then all zeros instead of
  // infinities. A uniform scale of 1e-7 already counts, as its determinant is 1e-21.
  float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  // inverse = adj^T / det; its transpose = cofactor matrix / det, stored column-major.
  float cof[9] = {A, B, C, D, E, F, G, H, I}; // rows of the cofactor matrix
  // A scale of (2, 1, 1) has cofactors 1, 2, 2 on the diagonal and determinant 2, giving 0.5, 1,
  // 1: normals shrink along the stretched axis. The shader can still get them at a length other
  // than 1.
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) out[col * 3 + r] = cof[r * 3 + col] * inv;
}

} // namespace

namespace detail {

// Takes the planes straight from the combined matrix. A point is inside when -w <= x <= w in clip
// space, and the same for y and z, so the fourth row plus or minus each other row gives a plane
// whose normal points into the view. The planes are in world space when the matrix maps from world
// space.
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
    // The offset is divided by the same length as the normal, so Dot(n, point) + d is a true
    // distance that Visible can compare with a box's reach.
    out[i] = {n / len, p[i].w / len};
  }
}

// Rejects a box only when it lies wholly behind one plane. A box outside near a corner of the view
// can still pass, which costs a draw but never loses a visible object.
bool Visible(const Plane planes[6], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    const Plane& p = planes[i];
    // This is how far the box reaches along the plane's normal. With normal (1, 0, 0), d = 0,
    // centre x = -3 and half-width 2, the distance -3 is below -2 and the box is out; with centre
    // x = -1 it stays.
    float r = b.extents.x * std::fabs(p.n.x) + b.extents.y * std::fabs(p.n.y) +
              b.extents.z * std::fabs(p.n.z);
    if (Dot(p.n, b.center) + p.d < -r) return false;
  }
  return true;
}

// Gives the axis-aligned box around the transformed box without visiting its corners: absolute
// matrix entries add up the largest reach on each world axis. A unit cube turned 45 degrees about
// y gets half-widths of about 0.707 in x and z. It holds for affine matrices only, since the last
// row is ignored.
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

} // namespace detail

// Deletes the queued handles that belong to this context, which must be current. Another context's
// handle may be the same number as a live object here, so deleting it would destroy the wrong
// thing.
void Renderer::Impl::DrainTrash() {
  for (const auto& e : detail::GpuTrash::Take()) {
    if (e.context != contextSerial) continue; // that context is gone with its objects
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ibo) glDeleteBuffers(1, &e.ibo);
  }
}

// Makes the mesh's GPU copy current and returns whether there is something to draw. The copy is
// reused only if both the context and the mesh version match. DrawMesh relies on a successful call
// to this first.
bool Renderer::Impl::Upload(Mesh& mesh) {
  Mesh::Gpu& g = mesh.gpu();
  if (g.vao && g.context == contextSerial && g.version == mesh.version()) return true;
  if (mesh.indices().empty()) return false;
  // Handles from another context mean nothing here, so they are forgotten, not deleted, and new
  // ones are generated below.
  if (g.context != contextSerial) g = {};
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  size_t n = mesh.vertexCount();
  // Each vertex is ten interleaved floats: position, normal, colour. That makes a stride of 40
  // bytes with offsets 0, 12 and 24, which the attribute pointers below must match. The uvs are
  // not uploaded.
  std::vector<float> v(n * 10);
  const auto& p = mesh.positions();
  const auto& nr = mesh.normals();
  const auto& c = mesh.colors();
  for (size_t i = 0; i < n; ++i) {
    float* o = &v[i * 10];
    o[0] = p[i * 3], o[1] = p[i * 3 + 1], o[2] = p[i * 3 + 2];
    o[3] = nr[i * 3], o[4] = nr[i * 3 + 1], o[5] = nr[i * 3 + 2];
    // Missing vertex colours become white, so multiplying by them leaves the material's colour
    // unchanged.
    for (int k = 0; k < 4; ++k) o[6 + k] = c.empty() ? 1.0f : c[i * 4 + k];
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  // The vertex array records the index buffer binding, so this must happen while g.vao is bound,
  // and g.vao must be unbound before another index buffer is bound.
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
  // Recorded after the data is sent, so the next call returns early until the mesh changes or
  // another context draws it.
  g.version = mesh.version();
  g.context = contextSerial;
  return true;
}

void Renderer::Impl::DrawMesh(Mesh& mesh) {
  glBindVertexArray(mesh.gpu().vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices().size()), GL_UNSIGNED_INT,
                 nullptr);
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(mesh.triangleCount());
}

void Renderer::Impl::DrawBackground(const Camera* cam) {
  Color bottom = cam ? cam->backgroundColor : Color::Hex(0x202830);
  // Without a gradient both ends get the same colour, so one shader serves both modes. A null
  // camera gets a fixed dark colour.
  Color top =
      cam && cam->clearMode == CameraClear::VerticalGradient ? cam->backgroundTopColor : bottom;
  skyBottom = bottom;
  skyTop = top;
  // At the far plane, after the opaque meshes: only the pixels they left are shaded.
  glEnable(GL_DEPTH_TEST);
  // The cleared depth is 1, the same as the far plane, so a strict less-than test would reject the
  // whole background.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(bgProg);
  glUniform3f(bgBottom, bottom.r, bottom.g, bottom.b);
  glUniform3f(bgTop, top.r, top.g, top.b);
  // A core profile refuses to draw without a bound vertex array, even when no attribute is read
  // from one.
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
}

// Rebuilds the three lists for this camera from the live renderers. The live list spans all
// scenes, so those of other scenes are skipped here, as are renderers with no triangles.
void Renderer::Impl::Gather(const Camera& cam, const Plane planes[6], Vec3 camPos, Vec3 camFwd) {
  opaque.clear();
  transparent.clear();
  casters.clear();
  for (MeshRenderer* r : MeshRenderer::Live()) {
    if (&r->gameObject().scene() != scene || !r->mesh() || r->mesh()->indices().empty()) continue;
    Item it{r, r->transform().localToWorldMatrix(), {}, 0};
    it.bounds = detail::WorldBounds(it.model, r->mesh()->bounds());
    // Depth is measured along the view direction to the centre of the box, not as a straight-line
    // distance. It serves only for sorting.
    it.depth = Dot(it.bounds.center - camPos, camFwd);
    // Casters are collected before the visibility test, because an object outside the view can
    // still throw its shadow into it. Transparent objects cast none.
    if (r->castShadows && !r->material.transparent) casters.push_back(it);
    if (!detail::Visible(planes, it.bounds)) continue;
    (r->material.transparent ? transparent : opaque).push_back(it);
  }
  // Far first: blending is order-dependent, and transparent items write no depth to sort it out.
  std::sort(transparent.begin(), transparent.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
  // Near first: the depth test then rejects hidden fragments before they are shaded.
  std::sort(opaque.begin(), opaque.end(),
            [](const Item& a, const Item& b) { return a.depth < b.depth; });
}

// Draws the items in the order given, with the per-pass uniforms set once and the rest set per
// item. Blending, culling and depth writes are the caller's to set, as the opaque and transparent
// passes share this method.
void Renderer::Impl::DrawLit(const std::vector<Item>& items, const Mat4& viewProj, const Mat4& lvp,
                             bool shadowOn, Vec3 camPos) {
  glUseProgram(litProg);
  glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, viewProj.m);
  glUniformMatrix4fv(lit.lightViewProj, 1, GL_FALSE, lvp.m);
  // The light's direction points away from the light, while the shader is given the direction
  // towards it.
  Vec3 toLight = -lighting.direction.Normalized();
  glUniform3f(lit.toLight, toLight.x, toLight.y, toLight.z);
  float li = lighting.intensity, ai = lighting.ambientIntensity;
  glUniform3f(lit.lightColor, lighting.color.r * li, lighting.color.g * li, lighting.color.b * li);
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
    // An item whose mesh has nothing to upload is skipped before it is counted or drawn.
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

void Renderer::Impl::DrawScene() {
  Camera* cam = Camera::main();
  // The main camera may belong to another scene. It is then treated as no camera, and only the
  // background is drawn.
  if (cam && &cam->gameObject().scene() != scene) cam = nullptr;
  const int screenW = device->width(), screenH = device->height();
  int w = screenW, h = screenH;
  sceneOffscreen = BeginSceneTarget(screenW, screenH, w, h) != 0;
  DrawSceneInto(cam, w, h, sceneOffscreen);
  EndSceneTarget();
}

// Draws into a given framebuffer and never keeps the picture. Passing false also clears the scene
// key, so the next frame on the scene's own buffer is drawn in full.
void Renderer::Impl::DrawScene(Camera* cam, GLuint fbo, int w, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  DrawSceneInto(cam, w, h, false);
}

// Finds the part of the screen, in -1..1 coordinates, that the meshes, trails and labels can
// cover. DrawSceneInto limits the background to it. It may be too large but must not be too small,
// or sky would be missing beside an object.
void Renderer::Impl::MeasureSceneContent(const Mat4& viewProj) {
  // Starts inside out, so the first point sets all four sides. With no content the clamp leaves
  // (1, 1, -1, -1), which the minimum-below-maximum test in DrawSceneInto recognises as empty.
  float box[4] = {2, 2, -2, -2};
  bool all = false;
  auto add = [&](const Bounds& b) {
    for (int i = 0; i < 8 && !all; ++i) {
      // The three low bits of i choose the signs: i = 5 is binary 101, the corner at +x, -y, +z.
      const Vec3 c = b.center + Vec3{(i & 1 ? 1.0f : -1.0f) * b.extents.x,
                                     (i & 2 ? 1.0f : -1.0f) * b.extents.y,
                                     (i & 4 ? 1.0f : -1.0f) * b.extents.z};
      float clip[4];
      for (int r = 0; r < 4; ++r)
        clip[r] =
            viewProj(r, 0) * c.x + viewProj(r, 1) * c.y + viewProj(r, 2) * c.z + viewProj(r, 3);
      if (clip[3] <= 1e-4f) {
        all = true; // behind the eye: anywhere on the screen
        break;
      }
      const float x = clip[0] / clip[3], y = clip[1] / clip[3];
      box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
    }
  };
  for (const std::vector<Item>* list : {&opaque, &transparent})
    for (const Item& it : *list) add(it.bounds);
  for (TrailEffect* t : TrailEffect::Live()) {
    if (&t->gameObject().scene() != scene) continue;
    // Each trail point is padded by the larger end width in every direction, so the ribbon fits
    // whichever way it faces.
    const float r = std::max(t->startWidth, t->endWidth);
    add(Bounds{t->transform().position(), Vec3{r, r, r}});
    for (const TrailEffect::Point& p : t->points()) add(Bounds{p.position, Vec3{r, r, r}});
  }
  for (TextMesh3D* t : TextMesh3D::Live()) {
    if (&t->gameObject().scene() != scene || t->text.empty()) continue;
    const Vec2 size = t->LocalSize();
    // The full text size is used as the half-size, so the box holds the text whether it starts,
    // ends or is centred at its origin.
    add(detail::WorldBounds(t->transform().localToWorldMatrix(),
                            Bounds{{0, 0, 0}, {size.x, size.y, 0.01f}}));
  }
  if (all) box[0] = box[1] = -1, box[2] = box[3] = 1;
  for (int i = 0; i < 4; ++i) sceneContent[i] = std::clamp(box[i], -1.0f, 1.0f);
}

// Hashes what the picture depends on, byte by byte with an xor and a multiply. Equal keys let
// DrawSceneInto skip drawing, so a new property that affects the picture must be mixed in here or
// a still screen will go on showing the old value.
uint64_t Renderer::Impl::StillSceneKey(const Camera& cam, const Mat4& viewProj, int w, int h) {
  uint64_t key = 1469598103934665603ull;
  auto mix = [&key](const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) key = (key ^ b[i]) * 1099511628211ull;
  };
  auto mixValue = [&mix](const auto& v) { mix(&v, sizeof v); };
  for (int v : {w, h, sceneW, sceneH, sceneSamples}) mixValue(v);
  mix(viewProj.m, sizeof viewProj.m);
  for (const Color& c : {cam.backgroundColor, cam.backgroundTopColor, lighting.color,
                         lighting.skyAmbient, lighting.groundAmbient})
    mixValue(c);
  const bool gradient = cam.clearMode == CameraClear::VerticalGradient;
  mixValue(gradient);
  for (float v : {lighting.direction.x, lighting.direction.y, lighting.direction.z,
                  lighting.intensity, lighting.ambientIntensity, lighting.shadowStrength})
    mixValue(v);
  mixValue(lighting.shadows);
  mixValue(lighting.shadowMapSize);
  // Casters are included even when out of view, since moving one changes a visible shadow. The
  // lists are hashed in draw order, so a change of order changes the key too.
  for (const std::vector<Item>* list : {&opaque, &transparent, &casters})
    for (const Item& it : *list) {
      const MeshRenderer* r = it.r;
      const Mesh* mesh = r->mesh().get();
      const uint64_t version = mesh->version();
      const Material& m = r->material;
      mixValue(r);
      mixValue(mesh);
      mixValue(version);
      mix(it.model.m, sizeof it.model.m);
      // Material fields are mixed one by one because hashing the whole struct would take in its
      // padding bytes, whose values are not defined.
      for (float v : {m.color.r, m.color.g, m.color.b, m.color.a, m.rim, m.emission}) mixValue(v);
      for (bool b : {m.unlit, m.transparent, r->receiveShadows, r->castShadows}) mixValue(b);
    }
  for (TrailEffect* t : TrailEffect::Live())
    if (&t->gameObject().scene() == scene && t->points().size() > 1) return 0; // still fading
  for (TextMesh3D* t : TextMesh3D::Live()) {
    if (&t->gameObject().scene() != scene || t->text.empty()) continue;
    mix(t->text.data(), t->text.size());
    const Mat4 m = t->transform().localToWorldMatrix();
    mix(m.m, sizeof m.m);
    for (float v : {t->fontSize, t->color.r, t->color.g, t->color.b, t->color.a, t->outlineColor.r,
                    t->outlineColor.g, t->outlineColor.b, t->outlineColor.a})
      mixValue(v);
    for (int v : {int(t->alignment), int(t->anchor), int(t->bold), int(t->outline)}) mixValue(v);
  }
  // Labels are drawn from the font atlas, so a replaced texture must also force a redraw.
  const GLuint atlas = ui ? detail::ImGuiFonts::AtlasTexture(*ui) : 0;
  mixValue(atlas);
  const uint64_t generation = ImGuiLayer::Generation();
  mixValue(generation);
  // Setting the lowest bit keeps a real key from ever being 0: a hash of 6 becomes 7.
  return key | 1; // 0 means "changing"
}

// Draws the whole scene into the bound framebuffer at w by h. mayKeep is for the scene's own
// buffer, which still holds the last picture; any other target must be drawn every time.
void Renderer::Impl::DrawSceneInto(Camera* cam, int w, int h, bool mayKeep) {
  auto clear = [&] {
    glViewport(0, 0, w, h);
    // glClear obeys the write masks, and DrawBackground leaves depth writes off, so they are
    // opened first.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
  };
  if (!cam) {
    // Forgetting the key makes the scene draw in full once a camera is back.
    sceneKey = 0;
    sceneContent[0] = sceneContent[2] = 0; // the background alone
    clear();
    DrawBackground(cam);
    return;
  }

  Mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
  Plane planes[6];
  detail::FrustumPlanes(viewProj, planes);
  Vec3 camPos = cam->transform().position();
  // The camera looks along its local -z axis.
  Vec3 camFwd = cam->transform().rotation() * Vec3{0, 0, -1};
  Gather(*cam, planes, camPos, camFwd);
  // The scene's buffer still holds this picture when nothing in it changed (a still screen):
  // it is only stretched onto the screen again.
  if (mayKeep) {
    const uint64_t key = StillSceneKey(*cam, viewProj, w, h);
    // On a match the content box and sky colours also stay as the drawn frame left them, so they
    // still fit the kept picture.
    if (key != 0 && key == sceneKey) {
      stats.sceneKept = true;
      return;
    }
    sceneKey = key;
  } else {
    sceneKey = 0;
  }
  MeasureSceneContent(viewProj);
  clear();

  Mat4 lvp;
  bool shadowOn = ShadowPass(planes, lvp); // binds the target it found bound again
  glViewport(0, 0, w, h);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  DrawLit(opaque, viewProj, lvp, shadowOn, camPos);
  // In the scene's own buffer only its content box (and the filter's reach) is ever stretched
  // onto the screen: the sky is shaded there alone, the screen's rest gets it directly.
  if (mayKeep && sceneContent[0] < sceneContent[2] && sceneContent[1] < sceneContent[3]) {
    // The stretch's own margin (screen pixels) in scene pixels, with the filter's reach and the
    // rounding of both boxes beyond it.
    const int screenW = device->width();
    // The division rounds up. With a screen 1920 wide and a scene buffer 960 wide this is 2 + 2 =
    // 4 screen pixels; the next line turns it into 2 scene pixels and adds 2, so m = 4.
    const int screenMargin = 2 + (screenW + w - 1) / w;
    const int m = int(std::ceil(float(screenMargin) * float(w) / float(screenW))) + 2;
    // Maps -1..1 to pixels. At width 960, a box from -0.5 to 0.5 spans 240 to 720, and with a
    // margin of 4 the scissor runs from 236 to 724.
    auto px = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * float(size); };
    const int x0 = std::max(0, int(std::floor(px(sceneContent[0], w))) - m);
    const int y0 = std::max(0, int(std::floor(px(sceneContent[1], h))) - m);
    const int x1 = std::min(w, int(std::ceil(px(sceneContent[2], w))) + m);
    const int y1 = std::min(h, int(std::ceil(px(sceneContent[3], h))) + m);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
  }
  DrawBackground(cam);
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1. With the colour factors it would drop to 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still tested against the opaque depth but do not hide one another.
  glDepthMask(GL_FALSE);
  DrawLit(transparent, viewProj, lvp, shadowOn, camPos);

  glDisable(GL_CULL_FACE);
  GLuint atlas = ui ? detail::ImGuiFonts::AtlasTexture(*ui) : 0;
  // Trails are plain colour, so they sample a white texel: the atlas's own white pixel if there is
  // an atlas, otherwise the middle of the white texture.
  Vec2 whiteUv{0.5f, 0.5f};
  if (atlas) {
    ImVec2 wp = ImGui::GetIO().Fonts->TexUvWhitePixel;
    whiteUv = {wp.x, wp.y};
  }
  // Each build step is followed by its own DrawSprites, because trails and labels may need
  // different textures and only labels get the depth offset.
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

// When the scene went straight to the screen, the overlays are drawn over it here in their sorted
// order. Otherwise the scene's buffer has yet to reach the screen, which ComposeScreen handles.
void Renderer::Impl::DrawOverlays() {
  if (!sceneOffscreen) {
    if (!ui) return;
    ui->NewFrame();
    for (size_t i = 0; i < overlays.size(); ++i) overlays[i].fn();
    ui->Render();
    return;
  }
  ComposeScreen(device->width(), device->height());
}

// Keeps plain pointers to the scene, the device and the optional ui, so they must outlive the
// renderer. Without GL nothing is initialised and gl stays false for the other methods to check.
Renderer::Renderer(Scene& scene, GraphicsDevice& device, ImGuiLayer* ui)
    : impl_(std::make_unique<Impl>()) {
  impl_->scene = &scene;
  impl_->device = &device;
  impl_->ui = ui;
  impl_->gl = device.hasGL();
  impl_->contextSerial = ContextSerial(device);
  // ZAVIK_MSAA=0: no multisampling anywhere, the screen's nor the scene buffer's (software GL
  // draws several times faster without it).
  if (device.msaaRequest() == 0) impl_->scale.samples = impl_->scale.wantedSamples = 0;
  if (impl_->gl) impl_->InitGl();
  gCurrent = this;
}

// Deletes what this renderer made in its context, which must still be current. Zero handles are
// ignored by the GL delete calls.
Renderer::~Renderer() {
  if (gCurrent == this) gCurrent = nullptr;
  if (!impl_->gl) return;
  Impl& i = *impl_;
  // Mesh copies of this context die with it; drop their handles so nothing frees them later.
  for (MeshRenderer* r : MeshRenderer::Live())
    if (r->mesh() && r->mesh()->hasGpu() && r->mesh()->gpu().context == i.contextSerial) {
      // Clearing the record matters for a mesh shared by several renderers: when the loop meets it
      // again there is no old handle left to delete twice.
      Mesh::Gpu& g = r->mesh()->gpu();
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ibo);
      g = {};
    }
  i.DrainTrash();
  for (GLuint p : {i.litProg, i.depthProg, i.bgProg, i.spriteProg, i.composeProg, i.uiOverProg})
    glDeleteProgram(p);
  glDeleteVertexArrays(1, &i.emptyVao);
  glDeleteVertexArrays(1, &i.uiCoverVao);
  glDeleteBuffers(1, &i.uiCoverVbo);
  glDeleteVertexArrays(1, &i.spriteVao);
  glDeleteBuffers(1, &i.spriteVbo);
  glDeleteTextures(1, &i.whiteTex);
  if (i.shadowTex) glDeleteTextures(1, &i.shadowTex);
  if (i.shadowFbo) glDeleteFramebuffers(1, &i.shadowFbo);
  i.ReleaseSceneTarget();
  if (i.uiFbo) glDeleteFramebuffers(1, &i.uiFbo);
  if (i.uiTex) glDeleteTextures(1, &i.uiTex);
}

// The hook holds a bare pointer to this renderer, so it must not run after the renderer is
// destroyed. The returned number identifies the hook.
int Renderer::Attach(FrameLoop& loop) {
  return loop.AddHook(FramePhase::Render, [this] { RenderFrame(); });
}

// Runs one frame: draw, serve captures, measure, present, then adapt the resolution. Captures come
// before Present because the back buffer's content is not guaranteed afterwards.
void Renderer::RenderFrame() {
  Impl& i = *impl_;
  auto t0 = Clock::now();
  RenderStats s;
  // Every counter starts afresh except the frame count, which rises even without GL.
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
  if (!i.pendingCaptures.empty()) {
    // The list is moved out first, so a callback that asks for another capture queues it for the
    // next frame instead of changing the list being walked.
    auto captures = std::move(i.pendingCaptures);
    i.pendingCaptures.clear();
    std::vector<unsigned char> px;
    const bool ok = i.ReadPixels(i.device->width(), i.device->height(), px);
    for (auto& done : captures)
      done(ok ? i.device->width() : 0, ok ? i.device->height() : 0,
           ok ? px : std::vector<uint8_t>{});
  }
  i.stats.cpuMs = MsSince(t0);
  if (i.scale.dynamic && i.screenSamples == 0) {
    // The frame's cost is what the GPU took too: waited for here, so that a present that waits
    // for the display does not count.
    auto tf = Clock::now();
    WaitForGpu();
    i.stats.finishMs = MsSince(tf);
  }
  auto t1 = Clock::now();
  i.device->Present();
  i.stats.presentMs = MsSince(t1);
  // Present's time is left out: 4 ms of CPU work and 9 ms of waiting for the GPU count as 13 ms,
  // however long the display makes Present wait. When no wait was made, finishMs is 0.
  i.AdaptScale(i.stats.cpuMs + i.stats.finishMs);
}

void Renderer::RedrawNextFrame() {
  // No key equals 0 in the comparison, so the next frame cannot be kept.
  impl_->sceneKey = 0;
}

void Renderer::WaitForGpu() {
  if (!impl_->gl) return;
  glFinish();
#if defined(__EMSCRIPTEN__)
  // A browser's finish may only flush (Chromium's does); reading one pixel of the screen back
  // returns only once everything asked of the GPU before it is drawn.
  GLint bound = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  unsigned char px[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(bound));
#endif
}

// Draws a frame at once and captures it without presenting. The statistics are put back so that
// this extra drawing does not show in them.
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

// The callback runs during a later RenderFrame, or immediately, with zero sizes and no pixels,
// when there is no GL. Callers must cope with both.
void Renderer::RequestCapture(std::function<void(int, int, std::vector<uint8_t>)> done) {
  if (!impl_->gl) {
    done(0, 0, {});
    return;
  }
  impl_->pendingCaptures.push_back(std::move(done));
}

// Draws the scene, without overlays, from any camera into a temporary framebuffer and reads it
// back. A size below 1 or missing GL returns false and leaves rgba untouched.
bool Renderer::RenderView(Camera& camera, int w, int h, std::vector<uint8_t>& rgba) {
  Impl& i = *impl_;
  if (!i.gl || w < 1 || h < 1) return false;
  GLuint fbo = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    // The view's own aspect, whatever the screen's; the camera is left as it was.
    const float keep = camera.aspectOverride;
    // A 512 by 256 view gets an aspect of 2. The override must be set before drawing, as the
    // projection matrix is read there.
    camera.aspectOverride = float(w) / float(h);
    RenderStats stats = i.stats;
    i.DrawScene(&camera, fbo, w, h);
    i.stats = stats;
    camera.aspectOverride = keep;
    // Bound again so that the pixels are read from this view whatever the drawing left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    ok = i.ReadPixels(w, h, rgba);
  } else {
    Log::Error("render view: framebuffer incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &colour);
  glDeleteRenderbuffers(1, &depth);
  glDeleteFramebuffers(1, &fbo);
  return ok;
}

void Renderer::RequestScreenshot(const std::string& path) {
  // Only one path is held: a second request before the next frame replaces the first, and an empty
  // path requests nothing. The outcome is in lastScreenshotOk after that frame.
  impl_->pendingShot = path;
}
bool Renderer::lastScreenshotOk() const {
  return impl_->lastShotOk;
}

// Returns an id for RemoveOverlay; ids count up and are not reused. The list is kept sorted here
// so that drawing can simply walk it.
int Renderer::AddOverlay(OverlayLayer layer, std::function<void()> draw, int order) {
  int id = impl_->nextOverlayId++;
  impl_->overlays.push_back({id, layer, order, std::move(draw)});
  // The stable sort keeps equal overlays in the order they were added: within one layer, orders 0,
  // 5, 0 become the first 0, the second 0, then 5.
  std::stable_sort(impl_->overlays.begin(), impl_->overlays.end(),
                   [](const auto& a, const auto& b) {
                     return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
                   });
  return id;
}

// An unknown id removes nothing.
void Renderer::RemoveOverlay(int id) {
  auto& o = impl_->overlays;
  o.erase(std::remove_if(o.begin(), o.end(), [id](const auto& x) { return x.id == id; }), o.end());
}

// Changes made through this reference show on the next frame without RedrawNextFrame, because the
// lighting values are part of the still-scene key.
Lighting& Renderer::lighting() {
  return impl_->lighting;
}
RenderScale& Renderer::renderScale() {
  return impl_->scale;
}
const RenderStats& Renderer::stats() const {
  return impl_->stats;
}
Renderer* Renderer::Current() {
  return gCurrent;
}

} // namespace engine
