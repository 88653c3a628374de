/*
 * Sets up the GL programs, uniform locations, vertex layouts and one-texel white texture that the
 * renderer's passes draw with. InitGl needs a current GL context and has to run before those
 * passes, since they use the ids it stores in Impl. Each program is built by Link, which sends
 * both stages through Compile. A compile or link error goes to the log and the id is returned all
 * the same, so the log is where a broken shader shows.
 */
#include "engine/render/internal/RendererImpl.h"

#include "engine/core/Log.h"
#include "engine/render/internal/Shaders.h"

namespace engine {
namespace {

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
  // Deleting an attached shader only marks it: GL frees it once the program that holds it is gone.
  glDeleteShader(v);
  glDeleteShader(f);
  return p;
}

} // namespace

void Renderer::Impl::InitGl() {
  // GL_SAMPLES describes the bound framebuffer, so the screen's own must be bound;
  // BeginSceneTarget draws straight to the screen when the count is above 0.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLES, &screenSamples);
  litProg = Link(detail::kLitVs, detail::kLitFs);
  depthProg = Link(detail::kDepthVs, detail::kDepthFs);
  bgProg = Link(detail::kBackgroundVs, detail::kBackgroundFs);
  composeProg = Link(detail::kComposeVs, detail::kComposeFs);
  // glUniform1i writes to the program in use, hence the bind first. The sampler units set here
  // must match the ones ComposeScreen and StretchScene bind: the scene on 0, the UI's picture on
  // 1.
  glUseProgram(composeProg);
  glUniform1i(glGetUniformLocation(composeProg, "u_scene"), 0);
  uiOverProg = Link(detail::kUiOverVs, detail::kUiOverFs);
  glUseProgram(uiOverProg);
  glUniform1i(glGetUniformLocation(uiOverProg, "u_ui"), 1);
  glUseProgram(0);
  spriteProg = Link(detail::kSpriteVs, detail::kSpriteFs);
  auto L = [&](const char* n) { return glGetUniformLocation(litProg, n); };
  // Filled by position: the names must stay in the order of the struct's fields.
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

  // Holds no attributes; StretchScene binds it to draw three vertices without a buffer.
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &spriteVao);
  glGenBuffers(1, &spriteVbo);
  glBindVertexArray(spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  // Three floats take bytes 0 to 11 and two more bytes 12 to 19, so the last four start at 20; a
  // change to SpriteVertex must be repeated here.
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
  glGenVertexArrays(1, &uiCoverVao);
  glGenBuffers(1, &uiCoverVbo);
  glBindVertexArray(uiCoverVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiCoverVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);

  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &whiteTex);
  glBindTexture(GL_TEXTURE_2D, whiteTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  // The default minifying filter expects mipmaps, and without them this single-level texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace engine
