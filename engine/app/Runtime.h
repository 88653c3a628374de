#pragma once
// Runtime: everything a running game needs besides the game itself — the data
// folder and log file, the preference store, the graphics device, renderer and
// ImGui layer, physics, pointer input, the UI system, audio and haptics, the
// scene and its frame loop — set up in one order and torn down in reverse.
//
// Windowed runs follow the real clock (capped) and pause while the window is
// unfocused or minimised, flushing the preference store; every component's
// OnApplicationPause hears of it both ways. Headless and offscreen runs never
// pause on their own and step a fixed 1/60 s clock, unthrottled (a window may
// ask for that clock too: RuntimeOptions::fixedClock).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"

namespace engine {

class Scene;
class FrameLoop;
class Renderer;
class ImGuiLayer;
class PhysicsWorld;
class GameObject;

struct RuntimeOptions {
  GraphicsMode mode = GraphicsMode::Windowed;
  int width = 0, height = 0; ///< 0: the mode's default
  std::string dataDir;       ///< empty: SDL's per-user preference folder
  std::string assetsDir;     ///< empty: beside the executable or the install prefix
  std::string lang;          ///< empty: the system's language
  bool debugPanel = false;
  std::optional<uint64_t> seed;
  std::string title = "Zavik";
  /// Keeps running while the window is unfocused (bot runs in a window).
  bool neverPause = false;
  /// Steps the fixed 1/60 s clock in a window too (a measured page: each frame is one step,
  /// as offscreen, however long the frame takes).
  bool fixedClock = false;
  /// Terms shown very large (a logo): their texts in every language get a face of their own at
  /// `displaySize` (line height in pixels on a 1080x1920 screen, scaled to the screen's size),
  /// so that they are drawn at the screen's resolution rather than enlarged.
  std::vector<std::string> displayTerms;
  float displaySize = 0.0f;
};

/// Hooks the main-loop schedulers into `loop`, each into its phase of
/// engine/app/phases/FramePhases.h: the services' pumps, the main-thread queue, timers, tasks
/// and tweens. Runtime::Create calls it for its loop; nothing installs them behind its back.
void InstallMainLoopSchedulers(FrameLoop& loop);

class Runtime {
public:
  /// Sets everything up. Returns nullptr (and logs) only when no graphics device at all could be
  /// made for the requested mode.
  static std::unique_ptr<Runtime> Create(const RuntimeOptions& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Scene& scene();
  FrameLoop& loop();
  GraphicsDevice& device();
  Renderer& renderer();
  PhysicsWorld& physics();
  const std::string& dataDir() const;
  GraphicsMode mode() const;

  /// Pointer events on scene objects go to the first collider a camera ray hits on these layers.
  void SetPointerLayerMask(uint32_t mask);

  /// Runs one frame (the fixed 1/60 s step unless windowed). Returns false once the run should end
  /// (quit requested, a signal arrived).
  bool RunFrame();
  /// Runs frames until `frames` have run (if given), `keepGoing` answers false, or a quit.
  /// Returns the number of frames run.
  int64_t Run(std::optional<int64_t> frames, const std::function<bool()>& keepGoing = {});
  /// Frames run so far.
  int64_t framesRun() const;
  /// Sends the application to the background (true) or brings it back (false): the store is
  /// flushed on the way out, every component's OnApplicationPause runs, and a windowed run stops
  /// stepping frames until it comes back. The window's focus and minimise events call it, as a
  /// phone's suspension or a hidden web page will. Asking for the state it is in does nothing.
  void SetApplicationPaused(bool paused);
  /// The application is in the background.
  bool applicationPaused() const;
  /// Writes a PNG of the scene as it stands (false headless).
  bool SaveScreenshot(const std::string& path);

  /// The quit step: every component's OnApplicationQuit, then the store is flushed. Idempotent;
  /// the destructor calls it too.
  void Shutdown();

  /// Makes SIGINT and SIGTERM end the run cleanly at the end of the current frame.
  static void InstallSignalHandlers();
  static bool signalled();

private:
  Runtime();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
