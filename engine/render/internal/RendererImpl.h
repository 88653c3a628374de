#pragma once
// Renderer-internal: the state behind a Renderer and the culling helpers its
// parts share. Its work is spread over Renderer.cpp (the frame: gathering,
// the lit passes, overlays), RendererPrograms.cpp, RendererShadowPass.cpp,
// RendererSpriteBatch.cpp and RendererScreenshot.cpp.

#include <GLES3/gl3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/TextLayout.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;

namespace detail {

struct Plane {
  Vec3 n;
  float d;
};

/// The six planes of a view-projection (Gribb/Hartmann), normals pointing inwards.
void FrustumPlanes(const Mat4& vp, Plane out[6]);
/// False when the box lies entirely outside one of the planes.
bool Visible(const Plane planes[6], const Bounds& b);
/// The world-space box around local box `b` under `m`.
Bounds WorldBounds(const Mat4& m, const Bounds& b);

/// One vertex of the trail and label batch.
struct SpriteVertex {
  float x, y, z, u, v, r, g, b, a;
};

} // namespace detail

struct Renderer::Impl {
  using Plane = detail::Plane;
  using SpriteVertex = detail::SpriteVertex;

  Scene* scene = nullptr;
  GraphicsDevice* device = nullptr;
  ImGuiLayer* ui = nullptr;
  Lighting lighting;
  RenderStats stats;
  bool gl = false;
  uint64_t contextSerial = 0;

  GLuint litProg = 0, depthProg = 0, bgProg = 0, spriteProg = 0, composeProg = 0, uiOverProg = 0;
  GLuint emptyVao = 0, spriteVao = 0, spriteVbo = 0, whiteTex = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  // What the shadow map was last drawn from (the light's view, each caster's mesh and pose).
  uint64_t shadowKey = 0;
  bool shadowKeyValid = false;
  RenderScale scale;
  // The scene's offscreen buffer (RendererSceneTarget.cpp): drawn into (multisampled when
  // asked), resolved, then stretched onto the screen. sceneFbo 0: the scene goes straight onto
  // the screen.
  // sceneColor is a texture without multisampling, a renderbuffer with it (resolved into
  // resolveColor, a texture).
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0, resolveFbo = 0, resolveColor = 0;
  int sceneW = 0, sceneH = 0, sceneSamples = 0;
  bool sceneOffscreen = false; // this frame's scene is in the buffer, not on the screen
  uint64_t sceneKey = 0;       // what the scene's buffer holds (StillSceneKey), 0: nothing kept
  // Where on the screen the scene's picture holds more than the background (device coordinates,
  // x0 y0 x1 y1; empty when x0 >= x1): the background is drawn straight onto the rest.
  float sceneContent[4] = {-1, -1, 1, 1};
  Color skyBottom, skyTop; // the background's colours as last drawn
  // The UI's picture at the screen's size, redrawn only when what it draws changes.
  GLuint uiFbo = 0, uiTex = 0;
  int uiW = 0, uiH = 0;
  uint64_t uiDigest = 0;
  bool uiValid = false;
  // The squares of the screen the UI's picture draws into, as quads (clip-space x, y; two
  // triangles each): only there is it laid over the scene.
  GLuint uiCoverVao = 0, uiCoverVbo = 0;
  int uiCoverVertices = 0;
  std::vector<uint8_t> uiCells;
  std::vector<float> uiCover;
  GLint screenSamples = 0;
  // Frame times since the scale last changed.
  double scaleWindowMs = 0;
  int scaleWindowFrames = 0;
  bool sceneBuilt = false; // this frame built the scene's buffer anew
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

  // RendererPrograms.cpp: the shader programs and the fixed GL objects.
  void InitGl();

  // RendererShadowPass.cpp: the shadow map.
  void EnsureShadowMap(int size);
  // Fits an orthographic light view around the visible shadow casters and draws their depth.
  bool ShadowPass(const Plane planes[6], Mat4& lightViewProj);

  // RendererSpriteBatch.cpp: trails and 3D labels, batched as textured quads.
  void PushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0, float v0, float u1, float v1, Color col);
  // Camera-facing ribbons through each trail's points, fading towards the tail.
  void BuildTrails(Vec3 camPos, Vec2 whiteUv);
  // Glyph quads in world space; mirrored when the camera sees the label from its front (+z)
  // side so the text always reads left to right.
  void BuildLabels(Vec3 camPos, const Plane planes[6]);
  void DrawSprites(const Mat4& viewProj, GLuint tex);

  // RendererSceneTarget.cpp: the scene's buffer at the render scale.
  // Binds the framebuffer the scene draws into, of size w x h; returns it.
  GLuint BeginSceneTarget(int screenW, int screenH, int& w, int& h);
  // Resolves the scene's buffer (when it was drawn there).
  void EndSceneTarget();
  // The UI into its picture when it changed, then the screen: the scene stretched, the UI over.
  void ComposeScreen(int screenW, int screenH);
  // sceneContent from what the camera sees (after Gather).
  void MeasureSceneContent(const Mat4& viewProj);
  // The scene's picture onto the screen: stretched where it holds more than the background,
  // the background drawn straight elsewhere (cheaper than a texture read per pixel).
  void StretchScene(int screenW, int screenH);
  // The quads of the squares the UI's picture draws into (after it was drawn anew).
  void UpdateUiCover(int screenW, int screenH);
  void ReleaseSceneTarget();
  // Moves the dynamic scale after a frame that took `frameMs`.
  void AdaptScale(double frameMs);
  // RendererScreenshot.cpp: reading the frame back into a PNG.
  bool Capture(const std::string& path);
  /// The bound framebuffer's w x h pixels, RGBA rows top to bottom, alpha set opaque.
  bool ReadPixels(int w, int h, std::vector<unsigned char>& out);
  std::vector<std::function<void(int, int, std::vector<uint8_t>)>> pendingCaptures;

  // Renderer.cpp: the frame.
  void DrainTrash();
  // Uploads (or refreshes) the mesh's GPU copy; interleaved position, normal, colour.
  bool Upload(Mesh& mesh);
  void DrawMesh(Mesh& mesh);
  void DrawBackground(const Camera* cam);
  // Collects what the camera sees, split into opaque and transparent, plus shadow casters.
  void Gather(const Camera& cam, const Plane planes[6], Vec3 camPos, Vec3 camFwd);
  void DrawLit(const std::vector<Item>& items, const Mat4& viewProj, const Mat4& lvp, bool shadowOn,
               Vec3 camPos);
  /// Draws `cam`'s view of the scene into framebuffer `fbo` (0: the screen) of w x h pixels.
  void DrawScene(Camera* cam, GLuint fbo, int w, int h);
  void DrawScene();
  // `cam`'s view of the scene into the bound framebuffer of size w x h. With `mayKeep` (the
  // scene's own buffer) a picture of an unchanged scene is kept as it is.
  void DrawSceneInto(Camera* cam, int w, int h, bool mayKeep);
  // A digest of everything the scene's picture is drawn from (after Gather): equal keys draw
  // equal pictures; 0 while something changes by itself (a fading trail).
  uint64_t StillSceneKey(const Camera& cam, const Mat4& viewProj, int w, int h);
  void DrawOverlays();
};

} // namespace engine
