/*
 * Draws the depth of the shadow casters as seen from the light, into a map that is kept between
 * frames. ShadowPass fits a square light view around the casters the camera sees, then hashes that
 * view with the casters inside it, and redraws only when the hash differs from the stored one.
 * EnsureShadowMap owns the texture and drops the stored hash whenever it makes a new one. The
 * framebuffer bound by the caller is bound again after a redraw, but the viewport is left at the
 * map's size.
 */
#include "engine/render/internal/RendererImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void Renderer::Impl::EnsureShadowMap(int size) {
  if (shadowTex && shadowSize == size) return;
  if (shadowTex) glDeleteTextures(1, &shadowTex);
  if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
  shadowSize = size;
  // The new texture holds no depths yet, so the next pass must draw even if no caster moved.
  shadowKeyValid = false;
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison instead of the depth; with linear filtering,
  // neighbouring results can be blended into softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  // There is no colour attachment, so drawing and reading colour are both switched off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("shadow framebuffer incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns false when there is no shadow to apply, leaving lightViewProj untouched; true means the
// map matches the matrix handed back.
bool Renderer::Impl::ShadowPass(const Plane planes[6], Mat4& lightViewProj) {
  // Read before EnsureShadowMap, which leaves framebuffer 0 bound when it rebuilds the map.
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  if (!lighting.shadows || casters.empty()) return false;
  bool any = false;
  Bounds fit{};
  for (const Item& it : casters) {
    if (!detail::Visible(planes, it.bounds)) continue;
    // The first visible caster replaces the default box, which would otherwise count towards the
    // fit.
    if (!any) fit = it.bounds, any = true;
    fit.Encapsulate(it.bounds.min());
    fit.Encapsulate(it.bounds.max());
  }
  if (!any) return false;
  int size = std::clamp(lighting.shadowMapSize, 256, 2048);
  EnsureShadowMap(size);
  Vec3 dir = lighting.direction.Normalized();
  // A radius from the box's diagonal covers it whichever way the light points: extents of 3, 4 and
  // 0 give 5 + 0.5.
  float radius = fit.extents.Magnitude() + 0.5f;
  // LookAt needs an up vector that isn't parallel to the direction. The default light has a y of
  // about -0.84 once normalized and keeps the Y axis.
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  Mat4 view = Mat4::LookAt(Vec3{}, dir, up);
  // Snap the centre to whole texels so the edges don't crawl as the camera climbs.
  Vec3 c = view.MultiplyPoint(fit.center);
  // With a radius of 5.5 and 512 texels this is 11 / 512, about 0.021 units.
  float texel = 2 * radius / size;
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // The view looks down -z, so the centre lies at depth -c.z; four radii either way take in
  // casters outside the camera's view that still throw shadows into it.
  Mat4 proj = Mat4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius * 4,
                          -c.z + radius * 4);
  lightViewProj = proj * view;
  Plane lightPlanes[6];
  detail::FrustumPlanes(lightViewProj, lightPlanes);

  // The map holds what it held when neither the light's view nor a caster in it has moved (a
  // stack at rest): it is drawn again only then.
  uint64_t key = 1469598103934665603ull;
  auto mix = [&key](const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) key = (key ^ b[i]) * 1099511628211ull;
  };
  mix(lightViewProj.m, sizeof lightViewProj.m);
  // Tested against the light's planes, as in the draw loop below, so the key covers casters the
  // camera doesn't see. The pointer tells a swapped mesh, the version a changed one.
  for (const Item& it : casters) {
    if (!detail::Visible(lightPlanes, it.bounds)) continue;
    const Mesh* mesh = it.r->mesh().get();
    const uint64_t version = mesh->version();
    mix(&mesh, sizeof mesh);
    mix(&version, sizeof version);
    mix(it.model.m, sizeof it.model.m);
  }
  if (shadowKeyValid && key == shadowKey) return true;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, size, size);
  glEnable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so writing must be on before the clear.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Along every ray from the light a closed mesh is first met on a face turned to the light: the
  // faces turned away never win the depth test, and culling them halves what is rasterised.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  // Pushes the stored depths slightly away from the light, so that lit surfaces don't shadow
  // themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProg);
  glUniformMatrix4fv(depthLvp, 1, GL_FALSE, lightViewProj.m);
  for (const Item& it : casters) {
    if (!detail::Visible(lightPlanes, it.bounds) || !Upload(*it.r->mesh())) continue;
    glUniformMatrix4fv(depthModel, 1, GL_FALSE, it.model.m);
    DrawMesh(*it.r->mesh());
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
  shadowKey = key;
  shadowKeyValid = true;
  stats.shadowRedrawn = true;
  return true;
}

} // namespace engine
