#pragma once
// GraphicsDevice: the window (or offscreen surface) with its OpenGL ES 3.0
// context, and the source of platform events.
//
//   Windowed   a resizable, high-DPI aware window, vsync on
//   Offscreen  the same drawing into an offscreen surface: no window and no
//              X server needed (SDL's offscreen video driver over EGL)
//   Headless   no GL at all; drawing is skipped, but screen size, camera rays
//              and bounds work as usual
//
// Headless and offscreen devices have a 1080×1920 virtual screen unless a
// size is given; the window defaults to 540×960 points.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace engine {

enum class GraphicsMode { Windowed, Offscreen, Headless };

class GraphicsDevice {
public:
  /// Opens the device. `width`/`height` of 0 take the mode's default (window: points, else
  /// pixels). Returns nullptr (and logs why) when the window or the context cannot be made.
  static std::unique_ptr<GraphicsDevice> Create(GraphicsMode mode, int width = 0, int height = 0,
                                                const std::string& title = "Zavik");
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  GraphicsMode mode() const;
  /// True when there is a GL context (windowed and offscreen).
  bool hasGL() const;
  /// Drawable size in pixels (also published through Screen).
  int width() const;
  int height() const;
  /// Pixels per point.
  float dpiScale() const;
  /// The multisampling ZAVIK_MSAA asked for (0: none anywhere), or nothing when it is not set.
  std::optional<int> msaaRequest() const;
  /// Milliseconds it took to create the window and the GL context (0 headless).
  double creationMs() const;
  /// "OpenGL ES 3.0 Mesa ..." or "none".
  std::string glVersion() const;

  /// Pumps the window system and returns the translated events since the last call, injected
  /// events included (in the order they were injected, after the pumped ones).
  std::vector<PlatformEvent> PollEvents();
  /// Queues an event as if the platform had sent it (tests, the bot, headless runs).
  void InjectEvent(const PlatformEvent& e);

  /// Presents the frame drawn (swap buffers; nothing headless).
  void Present();
  /// Makes the context current on this thread (it is after Create).
  void MakeCurrent();

  /// Engine-internal: receives each raw window-system event before translation (the ImGui layer
  /// feeds its platform backend with it). The pointer is an SDL_Event*.
  void SetRawEventSink(std::function<void(const void* sdlEvent)> sink);
  /// Engine-internal: the SDL_Window* and the SDL_GLContext (nullptr headless).
  void* nativeWindow() const;
  void* nativeContext() const;

private:
  friend uint64_t ContextSerial(const GraphicsDevice&);
  struct Impl;
  explicit GraphicsDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

} // namespace engine
