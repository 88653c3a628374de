#include "engine/app/Runtime.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/IndexedDbSync.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/MainLoopTimers.h"
#include "engine/render/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ReviewService.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) {
  g_signalled = 1;
}

std::string ResolveDataDir(const std::string& requested) {
  std::string dir = requested;
  if (dir.empty()) dir = SystemInfo::UserDataFolder("zavik", "zavik").value_or(".");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::absolute(dir, ec).string();
}

} // namespace

struct Runtime::Impl {
  RuntimeOptions options;
  std::string dataDir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<GraphicsDevice> device;
  std::unique_ptr<ImGuiLayer> imgui;
  DisposablePtr languageSub; // the fonts follow the language
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<PhysicsWorld> physics;
  uint32_t pointerMask = Layers::kAll;
  bool paused = false;
  bool quit = false;
  bool shutDown = false;
  int64_t frames = 0;
  std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();

  void HandleEvents();
  void SetPaused(bool value);
  GameObject* PickWorld(Vec2 screenPx) const;
};

Runtime::Runtime() : impl_(std::make_unique<Impl>()) {
  MainThreadQueue::Open();
}

Runtime::~Runtime() {
  Shutdown();
  // Tear down in reverse order of creation: the scene's components may still talk to
  // physics, the renderer or audio in their destruction steps.
  impl_->scene.reset();
  impl_->physics.reset();
  impl_->renderer.reset();
  impl_->loop.reset();
  if (impl_->languageSub) impl_->languageSub->Dispose();
  impl_->languageSub.reset();
  impl_->imgui.reset();
  impl_->device.reset();
  PointerInput::Reset();
  Haptics::Shutdown();
  AudioSystem::Shutdown();
  PlayerPrefs::SetStore(nullptr);
  // The store's last commit may have something to say (values it could not save): before the
  // log file closes.
  impl_->store.reset();
  Log::CloseFile();
}

void InstallMainLoopSchedulers(FrameLoop& loop) {
  AdNetwork::InstallPump(loop);
  ReviewService::InstallPump(loop);
  MainThreadQueue::Install(loop);
  MainLoopTimers::Install(loop);
  TaskScheduler::Install(loop);
  TweenEngine::Install(loop);
}

std::unique_ptr<Runtime> Runtime::Create(const RuntimeOptions& options) {
  // State an earlier runtime (or test) left in this process's engine modules goes first: what
  // follows sets up everything a fresh process would.
  ProcessState::ResetAll();
  std::unique_ptr<Runtime> rt(new Runtime());
  Impl& m = *rt->impl_;
  m.options = options;

  m.dataDir = ResolveDataDir(options.dataDir);
  Log::OpenFile((std::filesystem::path(m.dataDir) / "zavik.log").string());
  Log::Info("Data folder: " + m.dataDir);
  AssetPaths::Init(options.assetsDir);

  m.store =
      PreferenceStore::Open(std::filesystem::path(m.dataDir) / PreferenceStore::kDefaultFileName);
  // In the page build the data folder lives in IndexedDB, and commits are copied there.
  PlayerPrefs::SetStore(IndexedDbSync::Attach(m.store, m.dataDir));

  Random::InitState(
      options.seed
          ? *options.seed
          : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

  m.device = GraphicsDevice::Create(options.mode, options.width, options.height, options.title);
  if (!m.device) return nullptr;
  Localization::SetAssetsDir(AssetPaths::Root());
  Localization::SetLanguage(options.lang.empty()
                                ? Localization::DetectSystemLanguage(SystemInfo::PreferredLocales())
                                : options.lang);
  FontConfig fonts;
  fonts.language = Localization::Language();
  for (const std::string& lang : Localization::SupportedLanguages()) {
    fonts.glyphFiles.push_back(Localization::TableFile(lang));
    for (const std::string& term : options.displayTerms)
      fonts.displayGlyphs += Localization::TranslateIn(lang, term);
  }
  if (!fonts.displayGlyphs.empty() && options.displaySize > 0) {
    // As large as the reference size comes out on this screen (the canvas scales by width or
    // height, never more than the larger of the two), never below it.
    const float scale = std::max({1.0f, static_cast<float>(Screen::width()) / 1080.0f,
                                  static_cast<float>(Screen::height()) / 1920.0f});
    fonts.displaySize = std::min(options.displaySize * scale, 400.0f);
  }
  m.imgui = std::make_unique<ImGuiLayer>(*m.device, fonts);
  // Shared Han characters take the shapes of the language shown, whenever it changes.
  m.languageSub = Localization::OnLanguageChangedAsObservable().Subscribe(
      [ui = m.imgui.get()](const std::string& lang) { ui->SetLanguage(lang); });

  m.scene = std::make_unique<Scene>();
  m.loop = std::make_unique<FrameLoop>(*m.scene);
  InstallMainLoopSchedulers(*m.loop);
  m.physics = std::make_unique<PhysicsWorld>(*m.scene);
  m.physics->Attach(*m.loop);
  m.renderer = std::make_unique<Renderer>(*m.scene, *m.device, m.imgui.get());
  // Offscreen runs make pictures (the tour, screenshots, tests): full quality every frame,
  // whatever the machine's load, rather than a scale that follows the frame time.
  if (m.device->mode() == GraphicsMode::Offscreen) m.renderer->renderScale().dynamic = false;
  m.renderer->Attach(*m.loop);

  // Platform events first in the frame, then the gestures they make.
  Impl* impl = &m;
  m.loop->AddHook(FramePhase::PlatformEvents, [impl] { impl->HandleEvents(); });
  PointerInput::SetDpiScale(m.device->dpiScale());
  PointerInput::SetWorldPicker([impl](Vec2 p) { return impl->PickWorld(p); });
  PointerInput::Install(*m.loop);
  // Over a debug window the mouse belongs to ImGui.
  // A finger's press arrives before ImGui has seen the finger: the panel's own rectangle decides.
  PointerInput::SetOverlayCapture([](Vec2 p, bool mouse) {
    if (DebugPanel::Covers(p)) return true;
    ImGuiLayer* layer = ImGuiLayer::Current();
    return mouse && layer && layer->wantsPointer();
  });
  UiSystem::Install(*m.loop, m.renderer.get());
  DebugPanel::SetVisible(options.debugPanel);

  // A headless run has nobody listening: the dummy driver keeps the mixer (and so the game's
  // timing of sounds) as it is, without probing sound cards.
  if (options.mode == GraphicsMode::Headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioSystem::Init();
  Haptics::Init();
  Log::Info("Graphics: " + m.device->glVersion() + ", " + std::to_string(m.device->width()) + "x" +
            std::to_string(m.device->height()));
  return rt;
}

void Runtime::Impl::HandleEvents() {
  for (const PlatformEvent& e : device->PollEvents()) {
    switch (e.type) {
    case PlatformEventType::PointerDown:
    case PlatformEventType::PointerUp:
    case PlatformEventType::PointerMove:
    case PlatformEventType::Wheel:
      PointerInput::Feed(e);
      break;
    case PlatformEventType::KeyDown:
      if (DebugPanel::HandleEvent(e)) break;
      // Back closes the topmost dialog; with none open the screen's fallback may take it (during
      // play it opens the settings); otherwise it does nothing.
      if ((e.key == Key::Escape || e.key == Key::AndroidBack) && !e.repeat) {
        PopupManager::HandleBack();
        break;
      }
      if (e.key == Key::F12 && device->hasGL()) {
        auto dir = std::filesystem::path(dataDir) / "screenshots";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        auto file = dir / ("zavik-" + std::to_string(std::time(nullptr)) + "-" +
                           std::to_string(frames) + ".png");
        renderer->RequestScreenshot(file.string());
        Log::Info("Screenshot: " + file.string());
      }
      break;
    case PlatformEventType::FocusLost:
    case PlatformEventType::Minimized:
      // The desktop counterpart of a phone app going to the background.
      if (device->mode() == GraphicsMode::Windowed && !options.neverPause) SetPaused(true);
      break;
    case PlatformEventType::FocusGained:
    case PlatformEventType::Restored:
      SetPaused(false);
      break;
    case PlatformEventType::Quit:
      quit = true;
      break;
    default:
      break;
    }
  }
}

void Runtime::Impl::SetPaused(bool value) {
  if (paused == value) return;
  paused = value;
  if (value) {
    PlayerPrefs::Save();
    Log::Info("Paused");
  } else {
    // The time away is no frame's to catch up.
    lastFrame = std::chrono::steady_clock::now();
    Log::Info("Resumed");
  }
  if (scene) scene->BroadcastApplicationPause(value);
}

GameObject* Runtime::Impl::PickWorld(Vec2 screenPx) const {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay(screenPx), hit, 1000.0f, pointerMask,
                        QueryTriggerInteraction::Collide))
    return nullptr;
  return hit.collider ? &hit.collider->gameObject() : nullptr;
}

void Runtime::SetPointerLayerMask(uint32_t mask) {
  impl_->pointerMask = mask;
}

bool Runtime::RunFrame() {
  Impl& m = *impl_;
  if (m.quit || g_signalled || Application::quitRequested()) return false;
  float dt = Time::fixedDeltaTime();
  if (m.device->mode() == GraphicsMode::Windowed) {
    if (m.paused) {
      // Keep reading events so that focus can come back; no simulation meanwhile.
      m.HandleEvents();
#if !defined(__EMSCRIPTEN__) // a page's frames come from the browser: it must never block
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
#endif
      return !m.quit && !g_signalled;
    }
  }
  if (m.device->mode() == GraphicsMode::Windowed && !m.options.fixedClock) {
    auto now = std::chrono::steady_clock::now();
    dt = std::clamp(std::chrono::duration<float>(now - m.lastFrame).count(), 1.0f / 240.0f, 0.1f);
    m.lastFrame = now;
  }
  m.loop->RunFrame(dt);
  ++m.frames;
#if !defined(__EMSCRIPTEN__) // the browser paces a page's frames
  if (m.device->mode() == GraphicsMode::Windowed && Application::targetFrameRate() > 0) {
    // Vsync normally paces us; this keeps to the target where it is off.
    auto budget = std::chrono::duration<double>(1.0 / Application::targetFrameRate());
    auto spent = std::chrono::steady_clock::now() - m.lastFrame;
    if (spent < budget * 0.9) std::this_thread::sleep_for(budget * 0.9 - spent);
  }
#endif
  return !(m.quit || g_signalled || Application::quitRequested());
}

int64_t Runtime::Run(std::optional<int64_t> frames, const std::function<bool()>& keepGoing) {
  int64_t start = impl_->frames;
  while (!frames || impl_->frames - start < *frames) {
    if (keepGoing && !keepGoing()) break;
    if (!RunFrame()) break;
  }
  return impl_->frames - start;
}

int64_t Runtime::framesRun() const {
  return impl_->frames;
}

void Runtime::SetApplicationPaused(bool paused) {
  impl_->SetPaused(paused);
}
bool Runtime::applicationPaused() const {
  return impl_->paused;
}

bool Runtime::SaveScreenshot(const std::string& path) {
  return impl_->renderer->SaveScreenshot(path);
}

void Runtime::Shutdown() {
  Impl& m = *impl_;
  if (m.shutDown) return;
  m.shutDown = true;
  if (m.scene) m.scene->BroadcastApplicationQuit();
  PlayerPrefs::Save();
  // Other threads may still post; nothing of theirs may run on a scene being torn down.
  MainThreadQueue::Close();
}

void Runtime::InstallSignalHandlers() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
#ifdef SIGHUP
  // A closed terminal: the player is gone, and the game ends as it would when asked to stop.
  std::signal(SIGHUP, OnSignal);
#endif
}
bool Runtime::signalled() {
  return g_signalled != 0;
}

Scene& Runtime::scene() {
  return *impl_->scene;
}
FrameLoop& Runtime::loop() {
  return *impl_->loop;
}
GraphicsDevice& Runtime::device() {
  return *impl_->device;
}
Renderer& Runtime::renderer() {
  return *impl_->renderer;
}
PhysicsWorld& Runtime::physics() {
  return *impl_->physics;
}
const std::string& Runtime::dataDir() const {
  return impl_->dataDir;
}
GraphicsMode Runtime::mode() const {
  return impl_->device->mode();
}

} // namespace engine
