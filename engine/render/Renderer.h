#pragma once
// Renderer: draws the scene's main camera view on the graphics device, in this
// order: opaque meshes near first (lit, with soft shadows from a map drawn
// again only when a caster or the light moved), the background where they left
// pixels, transparent meshes, trails and 3D text, then the UI overlay hooks (the
// UI toolkit draws with ImGui draw lists there), then the debug-panel hooks.
// Headless devices draw nothing; the calls stay valid.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class FrameLoop;
class GraphicsDevice;
class ImGuiLayer;

/// One directional light plus a sky/ground ambient.
struct Lighting {
  /// Direction the light travels (from the light into the scene).
  Vec3 direction = Vec3{-0.35f, -1.0f, -0.55f}.Normalized();
  Color color = Color::Hex(0xFFF6EA);
  float intensity = 0.85f;
  /// Ambient from above and from below (hemisphere).
  Color skyAmbient = Color::Hex(0xB9D4EE);
  Color groundAmbient = Color::Hex(0x8C7F73);
  float ambientIntensity = 0.55f;
  bool shadows = true;
  /// How dark a fully shadowed surface gets, 0..1 (of the direct light).
  float shadowStrength = 0.75f;
  /// Shadow map side in texels; the map covers the shadow casters in view (the stack), so the
  /// texels follow what is shown.
  int shadowMapSize = 512;
};

/// The resolution of the 3D scene. It is drawn into an offscreen buffer of `scale` times the
/// screen's size, with `samples`× multisampling, and stretched onto the screen; the UI is drawn
/// over it at the screen's full resolution (into a picture of its own that is redrawn only when
/// the UI changes). With `dynamic` the quality follows the measured frame time: while frames take
/// longer than `targetMs` the multisampling goes first (where it is cheap, as on tiled phone GPUs,
/// it stays), then the scale, down to `minScale`; while they take well under it, the scale comes
/// back, then the multisampling. A screen that multisamples itself gets the scene drawn straight
/// onto it.
struct RenderScale {
  bool dynamic = true;
  float scale = 1.0f;
  float minScale = 0.5f;
  int samples = 2;
  /// The multisampling asked for; `samples` is what the dynamic quality uses now.
  int wantedSamples = 2;
  double targetMs = 14.0;
};

struct RenderStats {
  int drawCalls = 0; ///< GL draw calls of the last frame (shadow pass included)
  int triangles = 0;
  int meshRenderers = 0; ///< renderers drawn
  int textLabels = 0;
  int trails = 0;
  double cpuMs = 0;           ///< CPU time RenderFrame took (GL calls issued, not waited for)
  double presentMs = 0;       ///< time spent in Present (includes the wait for the GPU)
  double finishMs = 0;        ///< time waited for the GPU to finish the frame (dynamic scale only)
  float renderScale = 1;      ///< the scale the scene was drawn at
  float sceneCover = 0;       ///< share of the screen the scene's picture was stretched over
  bool uiRedrawn = false;     ///< the UI's picture was drawn anew (it changed)
  bool shadowRedrawn = false; ///< the shadow map was drawn anew (a caster or the light moved)
  bool sceneKept = false;     ///< nothing in the scene changed: its last picture was shown again
  uint64_t frames = 0;
};

/// Where an overlay hook draws: UI first, then the debug panel on top.
enum class OverlayLayer { Ui, DebugPanel };

/// Writes w x h RGBA pixels (rows top to bottom) as a PNG, making the folder; false on failure.
bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

class Renderer {
public:
  /// `ui` may be null (no overlays, no 3D text). The device and layer must outlive the renderer.
  Renderer(Scene& scene, GraphicsDevice& device, ImGuiLayer* ui = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Adds RenderFrame to the loop's Render phase; returns the hook id.
  int Attach(FrameLoop& loop);

  /// Draws one frame and presents it (no-op headless).
  void RenderFrame();
  /// Draws the scene anew in the next frame even when nothing in it changed (its last picture
  /// is otherwise shown again).
  void RedrawNextFrame();
  /// Waits until the GPU has finished everything drawn so far (no-op headless), in a browser too
  /// (where a finish alone may return at once): a frame's time measured to here is what it cost
  /// to draw. The dynamic render scale measures each frame through it.
  void WaitForGpu();
  /// Draws the scene as it stands now (3D and overlays, like the last frame) and writes it as a
  /// PNG. False when headless, on a GL error or when the file cannot be written.
  bool SaveScreenshot(const std::string& path);
  /// Captures the next RenderFrame's image to `path` (before presenting).
  void RequestScreenshot(const std::string& path);
  /// Result of the last requested capture (true when it was written).
  bool lastScreenshotOk() const;
  /// Hands the next RenderFrame's image (3D and overlays, before presenting) to `done` as
  /// width, height and RGBA rows top to bottom; 0 x 0 and no pixels when nothing is drawn.
  void RequestCapture(std::function<void(int, int, std::vector<uint8_t>)> done);
  /// Draws `camera`'s view of the scene (3D only, at the view's own aspect) into w x h pixels,
  /// RGBA rows top to bottom, without touching the screen. False when headless or on failure.
  bool RenderView(class Camera& camera, int w, int h, std::vector<uint8_t>& rgba);

  /// Adds a hook called every frame between ImGui's NewFrame and Render; lower order first.
  int AddOverlay(OverlayLayer layer, std::function<void()> draw, int order = 0);
  void RemoveOverlay(int id);

  Lighting& lighting();
  RenderScale& renderScale();
  const RenderStats& stats() const;

  /// The renderer created last and not yet deleted, or nullptr.
  static Renderer* Current();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
