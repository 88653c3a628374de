#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/internal/RendererImpl.h"

namespace engine {
namespace {
// Scales are kept to sixteenths, so that the buffer is rebuilt only when the scale really moves.
float Quantize(float s) {
  return std::round(s * 16.0f) / 16.0f;
}
// Frames measured before the dynamic scale moves up again: a cheaper stretch must last.
constexpr int kScaleWindow = 12;
// Frames measured before it moves down: frames over budget are dropped frames, and an entrance
// animation that redraws the scene lasts only a second or two.
constexpr int kScaleDownWindow = 4;
// The side, in screen pixels, of the squares the UI's coverage is kept in.
constexpr int kUiCell = 32;

GLuint ColorTexture(int w, int h, GLint filter) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return t;
}

GLuint FramebufferOf(GLuint texture) {
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return f;
}
} // namespace

GLuint Renderer::Impl::BeginSceneTarget(int screenW, int screenH, int& w, int& h) {
  const float s = std::clamp(Quantize(scale.scale), 0.25f, 1.0f);
  const int samples = std::clamp(scale.samples, 0, 8);
  stats.renderScale = 1;
  // A screen that multisamples draws the scene itself; so does a static scale of 1 without
  // multisampling when asked (dynamic off), the plain path.
  if (screenSamples > 0 || (!scale.dynamic && s >= 1.0f && samples == 0)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    w = screenW, h = screenH;
    return 0;
  }
  w = std::max(1, int(std::lround(screenW * s)));
  h = std::max(1, int(std::lround(screenH * s)));
  if (!sceneFbo || sceneW != w || sceneH != h || sceneSamples != samples) {
    ReleaseSceneTarget();
    sceneBuilt = true;
    sceneW = w, sceneH = h, sceneSamples = samples;
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    if (samples > 0) {
      // Multisampled pixels are resolved into a texture of the same size, which is stretched.
      resolveColor = ColorTexture(w, h, GL_LINEAR);
      resolveFbo = FramebufferOf(resolveColor);
      glGenRenderbuffers(1, &sceneColor);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
      glGenFramebuffers(1, &sceneFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
    } else {
      sceneColor = ColorTexture(w, h, GL_LINEAR);
      sceneFbo = FramebufferOf(sceneColor);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("scene framebuffer incomplete");
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  stats.renderScale = s;
  return sceneFbo;
}

void Renderer::Impl::EndSceneTarget() {
  if (!sceneOffscreen) return;
  if (sceneSamples > 0 && !stats.sceneKept) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::UpdateUiCover(int screenW, int screenH) {
  ui->DrawnCells(kUiCell, screenW, screenH, uiCells);
  const int cols = (screenW + kUiCell - 1) / kUiCell, rows = (screenH + kUiCell - 1) / kUiCell;
  uiCover.clear();
  auto clipX = [&](int x) { return 2.0f * float(std::min(x, screenW)) / float(screenW) - 1.0f; };
  // Rows of the mask run from the top, the screen's from the bottom.
  auto clipY = [&](int yTop) {
    return 1.0f - 2.0f * float(std::min(yTop, screenH)) / float(screenH);
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols;) {
      if (!uiCells[size_t(r * cols + c)]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < cols && uiCells[size_t(r * cols + end)]) ++end;
      const float x0 = clipX(c * kUiCell), x1 = clipX(end * kUiCell);
      const float y0 = clipY((r + 1) * kUiCell), y1 = clipY(r * kUiCell);
      const float quad[12] = {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1};
      uiCover.insert(uiCover.end(), std::begin(quad), std::end(quad));
      c = end;
    }
  uiCoverVertices = int(uiCover.size() / 2);
  glBindBuffer(GL_ARRAY_BUFFER, uiCoverVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiCover.size() * sizeof(float)), uiCover.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Renderer::Impl::StretchScene(int screenW, int screenH) {
  // The content's box in screen pixels, widened by the filter's reach (a scene pixel and one).
  const int margin = 2 + (sceneW > 0 ? (screenW + sceneW - 1) / sceneW : 1);
  auto px = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * float(size); };
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (sceneContent[0] < sceneContent[2] && sceneContent[1] < sceneContent[3]) {
    x0 = std::max(0, int(std::floor(px(sceneContent[0], screenW))) - margin);
    y0 = std::max(0, int(std::floor(px(sceneContent[1], screenH))) - margin);
    x1 = std::min(screenW, int(std::ceil(px(sceneContent[2], screenW))) + margin);
    y1 = std::min(screenH, int(std::ceil(px(sceneContent[3], screenH))) + margin);
  }
  glBindVertexArray(emptyVao);
  if (x1 > x0 && y1 > y0) {
    glUseProgram(composeProg);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneSamples > 0 ? resolveColor : sceneColor);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    stats.sceneCover = float(x1 - x0) * float(y1 - y0) / (float(screenW) * float(screenH));
  } else {
    x0 = x1 = 0, y0 = y1 = screenH; // no content: the background everywhere
  }
  // The background straight onto the rest: above, below, left and right of the content.
  const int rest[4][4] = {{0, y1, screenW, screenH - y1},
                          {0, 0, screenW, y0},
                          {0, y0, x0, y1 - y0},
                          {x1, y0, screenW - x1, y1 - y0}};
  bool any = false;
  for (const auto& r : rest) {
    if (r[2] <= 0 || r[3] <= 0) continue;
    if (!any) {
      glUseProgram(bgProg);
      glUniform3f(bgBottom, skyBottom.r, skyBottom.g, skyBottom.b);
      glUniform3f(bgTop, skyTop.r, skyTop.g, skyTop.b);
      any = true;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r[0], r[1], r[2], r[3]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::ComposeScreen(int screenW, int screenH) {
  if (ui) {
    ui->NewFrame();
    for (size_t i = 0; i < overlays.size(); ++i) overlays[i].fn();
    const uint64_t digest = ui->EndFrame();
    if (!uiFbo || uiW != screenW || uiH != screenH) {
      if (uiFbo) glDeleteFramebuffers(1, &uiFbo);
      if (uiTex) glDeleteTextures(1, &uiTex);
      uiW = screenW, uiH = screenH;
      uiTex = ColorTexture(screenW, screenH, GL_NEAREST);
      uiFbo = FramebufferOf(uiTex);
      uiValid = false;
    }
    // The UI is redrawn only when it draws something else than the picture holds: a still
    // screen costs the scene's stretch and the UI's squares.
    if (!uiValid || digest != uiDigest) {
      glBindFramebuffer(GL_FRAMEBUFFER, uiFbo);
      glViewport(0, 0, screenW, screenH);
      glDisable(GL_SCISSOR_TEST);
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      ui->DrawEnded();
      UpdateUiCover(screenW, screenH);
      uiDigest = digest;
      uiValid = true;
      stats.uiRedrawn = true;
      ++stats.drawCalls;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenW, screenH);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  StretchScene(screenW, screenH);
  // Sampling the picture costs as much as sampling the scene: only where the UI draws.
  if (ui && uiCoverVertices > 0) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(uiOverProg);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, uiTex);
    glBindVertexArray(uiCoverVao);
    glDrawArrays(GL_TRIANGLES, 0, uiCoverVertices);
    ++stats.drawCalls;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::Impl::ReleaseSceneTarget() {
  for (GLuint* f : {&sceneFbo, &resolveFbo})
    if (*f) glDeleteFramebuffers(1, f), *f = 0;
  for (GLuint* r : {&sceneDepth})
    if (*r) glDeleteRenderbuffers(1, r), *r = 0;
  if (sceneColor) {
    if (sceneSamples > 0)
      glDeleteRenderbuffers(1, &sceneColor);
    else
      glDeleteTextures(1, &sceneColor);
    sceneColor = 0;
  }
  for (GLuint* t : {&resolveColor})
    if (*t) glDeleteTextures(1, t), *t = 0;
  sceneW = sceneH = sceneSamples = 0;
  sceneKey = 0;
}

void Renderer::Impl::AdaptScale(double frameMs) {
  if (!scale.dynamic || screenSamples > 0) return;
  // A frame that showed the scene's last picture again says nothing about what drawing it costs.
  if (stats.sceneKept) return;
  // Nor does one that built the scene's buffer: its first use pays one-off costs.
  if (std::exchange(sceneBuilt, false)) return;
  scaleWindowMs += frameMs;
  ++scaleWindowFrames;
  const double mean = scaleWindowMs / scaleWindowFrames;
  const bool over = scaleWindowFrames >= kScaleDownWindow && mean > scale.targetMs;
  if (!over && scaleWindowFrames < kScaleWindow) return;
  scaleWindowMs = 0;
  scaleWindowFrames = 0;
  // Multisampling is given up first and taken back last; the scene's cost grows with its
  // pixels, the square of the scale.
  const float minScale = std::clamp(scale.minScale, 0.25f, 1.0f);
  if (mean > scale.targetMs) {
    if (scale.samples > 0) {
      scale.samples = 0;
      return;
    }
    const float next =
        std::min(scale.scale * float(std::max(0.8, std::sqrt(scale.targetMs / mean))),
                 scale.scale - 1.0f / 16.0f);
    scale.scale = std::clamp(Quantize(next), minScale, 1.0f);
  } else if (mean < 0.6 * scale.targetMs) {
    if (scale.scale < 1.0f)
      scale.scale = std::clamp(Quantize(scale.scale + 1.0f / 16.0f), minScale, 1.0f);
    else
      scale.samples = scale.wantedSamples;
  }
}

} // namespace engine
