#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/internal/SdlEventTranslation.h"
#include "engine/render/internal/GraphicsDeviceInternal.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#define ZAVIK_PIN_GL_DRIVERS 1
#endif

namespace engine {

namespace {

// Never reset: GPU objects remember the serial of the context that made them, so a serial must
// not repeat within the process.
uint64_t gNextContextSerial = 1;

double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

constexpr const char* kNoDisplay =
    "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
    "use --headless or --offscreen";

/// True on a desktop Linux machine where no display server is named and no video driver was
/// chosen: nothing could show a window.
bool NoDisplayServer() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  auto unset = [](const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
  };
  return unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

#ifdef ZAVIK_PIN_GL_DRIVERS
/// Address-sanitized builds only: keeps Mesa's DRI drivers loaded until the process ends.
/// Mesa's swrast_dri.so (llvmpipe) holds three blocks (240 bytes: one realloc'd, two
/// calloc'd) in its own globals; libEGL unloads the driver at exit, before LeakSanitizer
/// scans, which then reports them as leaked from an unknown module (no suppression can name
/// it once it is gone). They are the driver's, not ours: pinned, the driver's globals are
/// scanned and nothing is reported.
void PinGlDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#endif

} // namespace

struct GraphicsDevice::Impl {
  GraphicsMode mode = GraphicsMode::Headless;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoInit = false;
  int width = Screen::kVirtualWidth, height = Screen::kVirtualHeight;
  float dpi = 1;
  double creationMs = 0;
  std::optional<int> msaa; // ZAVIK_MSAA, read once
  uint64_t serial = 0;
  std::vector<PlatformEvent> injected;
  std::function<void(const void*)> rawSink;
  /// Offscreen: a fence after each of the last two frames. Nothing else waits for the GPU
  /// there (no vsync), and a software renderer would queue frames without bound.
  GLsync frameFences[2] = {nullptr, nullptr};
  int nextFence = 0;

  /// Waits for the frame before last, then fences this one: at most two frames in flight.
  void BoundFramesInFlight() {
    GLsync& slot = frameFences[nextFence];
    if (slot) {
      glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
      glDeleteSync(slot);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    nextFence = (nextFence + 1) % 2;
  }

  // Window points → drawable pixels.
  float PixelRatio() const {
    if (!window) return 1;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    return ww > 0 ? static_cast<float>(width) / static_cast<float>(ww) : 1.0f;
  }

  void RefreshSize() {
    if (!window) return;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (mode == GraphicsMode::Windowed) {
      float ratio = PixelRatio();
      float ddpi = 0;
      // X11 and Wayland without scaling report the same points and pixels: the display's DPI
      // says whether the screen is dense.
      if (ratio <= 1.0f &&
          SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0)
        ratio = std::clamp(ddpi / 96.0f, 1.0f, 4.0f);
      dpi = ratio;
    } else {
      dpi = VirtualDpi(width, height);
    }
    Screen::Set(width, height, dpi);
  }

  // One factory per mode; nullptr (logged) when the window or the context cannot be made.

  static std::unique_ptr<Impl> Headless(int w, int h) {
    auto impl = std::make_unique<Impl>();
    impl->mode = GraphicsMode::Headless;
    impl->width = w > 0 ? w : Screen::kVirtualWidth;
    impl->height = h > 0 ? h : Screen::kVirtualHeight;
    impl->dpi = VirtualDpi(impl->width, impl->height);
    Screen::Set(impl->width, impl->height, impl->dpi);
    return impl;
  }

  static std::unique_ptr<Impl> Offscreen(int w, int h, const std::string& title) {
    auto impl = std::make_unique<Impl>();
    impl->mode = GraphicsMode::Offscreen;
    if (!impl->InitVideo()) return nullptr;
    if (w <= 0 || h <= 0) w = Screen::kVirtualWidth, h = Screen::kVirtualHeight;
    if (!impl->OpenContext(title, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) return nullptr;
    SDL_GL_SetSwapInterval(0);
    impl->Started();
    return impl;
  }

  static std::unique_ptr<Impl> Windowed(int w, int h, const std::string& title) {
    auto impl = std::make_unique<Impl>();
    impl->mode = GraphicsMode::Windowed;
    // Probing for a display server that is not there makes the display libraries print
    // errors of their own (Wayland's about XDG_RUNTIME_DIR) before ours: ask first.
    if (NoDisplayServer()) {
      Log::Error(kNoDisplay);
      return nullptr;
    }
    if (!impl->InitVideo()) return nullptr;
    // With no display server SDL falls back to a driver that shows nothing; a window nobody
    // can see is an error, unless SDL_VIDEODRIVER asked for exactly that (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
      Log::Error(kNoDisplay);
      return nullptr;
    }
    if (w <= 0 || h <= 0) {
      w = 540, h = 960;
      SDL_Rect usable;
      // Keep 9:16 on displays too short for the default height.
      if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h * 0.92f < h) {
        h = static_cast<int>(usable.h * 0.92f);
        w = h * 9 / 16;
      }
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!impl->OpenContext(title, w, h, flags)) return nullptr;
    SDL_GL_SetSwapInterval(1);
    impl->Started();
    return impl;
  }

  bool InitVideo() {
    // EGL on X11 as well: the same path as offscreen and Android, and ES contexts need it.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Offscreen needs no display server at all, whatever SDL_VIDEODRIVER says.
    const bool offscreen = mode == GraphicsMode::Offscreen;
    std::string previousDriver =
        SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_GetHint(SDL_HINT_VIDEODRIVER) : "";
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen)
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                              previousDriver.empty() ? nullptr : previousDriver.c_str(),
                              SDL_HINT_OVERRIDE);
    if (rc != 0) {
      Log::Error(std::string("video init failed: ") + SDL_GetError());
      return false;
    }
    videoInit = true;
    return true;
  }

  // A w x h window with an OpenGL ES 3.0 context, made current.
  bool OpenContext(const std::string& title, int w, int h, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The screen itself is not multisampled: the renderer draws the scene into its own buffer
    // (multisampled, at the render scale) and the UI smooths its own edges. ZAVIK_MSAA=N asks for
    // an N-sample screen instead, which the scene is then drawn straight onto.
    if (const char* env = SDL_getenv("ZAVIK_MSAA")) msaa = std::clamp(SDL_atoi(env), 0, 8);
    const int wanted = msaa.value_or(0);
    for (int samples : {wanted, 0}) {
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
      window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                flags);
      if (!window) continue;
      context = SDL_GL_CreateContext(window);
      if (context) break;
      SDL_DestroyWindow(window);
      window = nullptr;
    }
    if (!window || !context) {
      Log::Error(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
      return false;
    }
    SDL_GL_MakeCurrent(window, context);
    return true;
  }

  // The context is up: it gets its serial and the screen its size.
  void Started() {
#ifdef ZAVIK_PIN_GL_DRIVERS
    PinGlDrivers();
#endif
    serial = gNextContextSerial++;
    RefreshSize();
  }

  ~Impl() {
    for (GLsync f : frameFences)
      if (f && context) glDeleteSync(f);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

float VirtualDpi(int width, int height) {
  // A virtual screen stands for a phone: its points are those of the 540×960 default window,
  // so a drag threshold in points covers the same share of the screen in every mode.
  return std::max(1.0f, std::min(width / 540.0f, height / 960.0f));
}

GraphicsDevice::GraphicsDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GraphicsDevice::~GraphicsDevice() = default;

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(GraphicsMode mode, int width, int height,
                                                       const std::string& title) {
  auto t0 = std::chrono::steady_clock::now();
  std::unique_ptr<Impl> impl;
  switch (mode) {
  case GraphicsMode::Headless:
    return std::unique_ptr<GraphicsDevice>(new GraphicsDevice(Impl::Headless(width, height)));
  case GraphicsMode::Offscreen:
    impl = Impl::Offscreen(width, height, title);
    break;
  case GraphicsMode::Windowed:
    impl = Impl::Windowed(width, height, title);
    break;
  }
  if (!impl) return nullptr;
  impl->creationMs = MsSince(t0);
  auto dev = std::unique_ptr<GraphicsDevice>(new GraphicsDevice(std::move(impl)));
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  Log::Info("graphics: " + dev->glVersion() + ", " + std::to_string(dev->width()) + "x" +
            std::to_string(dev->height()) + " px, " + std::to_string(samples) +
            "x MSAA, context in " + std::to_string(static_cast<int>(dev->creationMs())) + " ms");
  return dev;
}

GraphicsMode GraphicsDevice::mode() const {
  return impl_->mode;
}
bool GraphicsDevice::hasGL() const {
  return impl_->context != nullptr;
}
int GraphicsDevice::width() const {
  return impl_->width;
}
int GraphicsDevice::height() const {
  return impl_->height;
}
std::optional<int> GraphicsDevice::msaaRequest() const {
  return impl_->msaa;
}
float GraphicsDevice::dpiScale() const {
  return impl_->dpi;
}
double GraphicsDevice::creationMs() const {
  return impl_->creationMs;
}
void* GraphicsDevice::nativeWindow() const {
  return impl_->window;
}
void* GraphicsDevice::nativeContext() const {
  return impl_->context;
}
uint64_t ContextSerial(const GraphicsDevice& d) {
  return d.hasGL() ? d.impl_->serial : 0;
}

std::string GraphicsDevice::glVersion() const {
  if (!hasGL()) return "none";
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(v ? v : "?") + " (" + (r ? r : "?") + ")";
}

std::vector<PlatformEvent> GraphicsDevice::PollEvents() {
  std::vector<PlatformEvent> out;
  if (impl_->videoInit) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (impl_->rawSink) impl_->rawSink(&ev);
      PlatformEvent pe;
      detail::WindowScale scale{impl_->PixelRatio(), impl_->width, impl_->height};
      if (!detail::TranslateSdlEvent(ev, scale, pe)) continue;
      if (pe.type == PlatformEventType::Resized) {
        impl_->RefreshSize();
        pe.width = impl_->width;
        pe.height = impl_->height;
      }
      out.push_back(pe);
    }
  }
  out.insert(out.end(), impl_->injected.begin(), impl_->injected.end());
  impl_->injected.clear();
  return out;
}

void GraphicsDevice::InjectEvent(const PlatformEvent& e) {
  impl_->injected.push_back(e);
}

void GraphicsDevice::Present() {
  if (!impl_->window) return;
  SDL_GL_SwapWindow(impl_->window);
  if (impl_->mode == GraphicsMode::Offscreen) impl_->BoundFramesInFlight();
}

void GraphicsDevice::MakeCurrent() {
  if (impl_->context) SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

void GraphicsDevice::SetRawEventSink(std::function<void(const void*)> sink) {
  impl_->rawSink = std::move(sink);
}

} // namespace engine
