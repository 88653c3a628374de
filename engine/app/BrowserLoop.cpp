#include "engine/app/BrowserLoop.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/AssetFile.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/IndexedDbSync.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/UiSystem.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>

// The JavaScript below is left as written.
// clang-format off

EM_JS(int, zavik_in_browser, (), { return typeof window !== 'undefined' ? 1 : 0; });

// The page hides its loading screen and notes the time of the first frame.
EM_JS(void, zavik_first_frame, (), {
  if (Module['onFirstFrame']) Module['onFirstFrame']();
});

// Sound stops with the page: the audio context keeps playing in a hidden tab otherwise.
EM_JS(void, zavik_set_sound_suspended, (int suspended), {
  var sdl = Module['SDL2'];
  var ctx = sdl && sdl.audioContext;
  if (!ctx) return;
  if (suspended)
    ctx.suspend();
  else
    ctx.resume();
});

// pagehide has no emscripten callback: the page is being closed or left.
EM_JS(void, zavik_listen_page_hide, (), {
  window.addEventListener(
      'pagehide', function() { Module['_ZavikPageHidden'](); });
});

// The phone's back key: in a browser it walks the history. Every open dialog or full-screen
// screen gets a history entry; Back (a popstate onto one of ours) is counted for the game to
// close the topmost one, and entries whose screen the game closed itself are walked back.
// A game in play holds one too, so that Back opens the settings instead of leaving the game.
// At the title with nothing open there is no entry of ours, and Back leaves the page.
EM_JS(void, zavik_sync_history, (int depth), {
  var h = Module['zavikHistory'];
  if (!h) {
    h = Module['zavikHistory'] = {pushed: 0, ignorePops: 0, backs: 0};
    window.addEventListener('popstate', function() {
      if (h.ignorePops > 0) {
        h.ignorePops--;
      } else if (h.pushed > 0) {
        h.pushed--;
        h.backs++;
      }
    });
    // A reload on one of our entries: back to the page's own entry first.
    var st = history.state;
    if (st && st.zavik > 0) {
      h.ignorePops++;
      history.go(-st.zavik);
      return;
    }
  }
  if (h.ignorePops > 0) return; // a walk back is under way
  while (h.pushed < depth) {
    h.pushed++;
    history.pushState({zavik: h.pushed}, "");
  }
  if (h.pushed > depth) {
    var n = h.pushed - depth;
    h.pushed = depth;
    h.ignorePops++;
    history.go(-n);
  }
});
EM_JS(int, zavik_take_backs, (), {
  var h = Module['zavikHistory'];
  if (!h) return 0;
  var n = h.backs;
  h.backs = 0;
  return n;
});

// Packages the page loads after the first frame (Module.zavikLater in index.html: a script
// made by emscripten's file packager and the folder it fills). Each is fetched once the title
// shows; zavik_later_arrived tells when all are in the file system.
EM_JS(int, zavik_later_folder, (int index, char* out, int capacity), {
  var later = Module['zavikLater'] || [];
  if (index >= later.length) return 0;
  stringToUTF8(later[index].folder || "", out, capacity);
  return 1;
});
EM_JS(void, zavik_load_later, (), {
  var later = Module['zavikLater'] || [];
  var left = later.length;
  window['zavikAssetsComplete'] = left === 0;
  if (!left) return;
  // The packager's script ends each package with removeRunDependency('datafile_' + its name).
  var remove = Module['removeRunDependency'];
  var waiting = {};
  later.forEach(function(p) { waiting['datafile_' + p.data] = true; });
  Module['removeRunDependency'] = function(id) {
    remove(id);
    if (waiting[id]) {
      delete waiting[id];
      window['zavikArrivals'] = (window['zavikArrivals'] || 0) + 1;
      if (--left === 0) {
        Module['removeRunDependency'] = remove;
        window['zavikAssetsComplete'] = true;
      }
    }
  };
  later.forEach(function(p) {
    var script = document.createElement('script');
    script.src = p.script;
    script.onerror = function() { console.warn('zavik: ' + p.script + ' could not be loaded'); };
    document.body.appendChild(script);
  });
});
EM_JS(int, zavik_later_arrived, (), { return window['zavikAssetsComplete'] ? 1 : 0; });
// How many of those packages are in so far.
EM_JS(int, zavik_later_count, (), { return window['zavikArrivals'] || 0; });
// The page's next visit fetches the fonts of the language the game shows now before its first
// frame (index.html reads it).
EM_JS(void, zavik_note_language, (const char* lang), {
  try {
    localStorage.setItem('zavik.language', UTF8ToString(lang));
  } catch (e) {
    // no local storage: the browser's language decides next time
  }
});

// env(safe-area-inset-*) of the page (a notch, a status bar, a home bar) in the canvas's
// pixels; the page holds an element padded by them (#safe-area in index.html).
EM_JS(double, zavik_safe_area_inset, (int bottom), {
  var el = document.getElementById('safe-area');
  var canvas = Module['canvas'];
  if (!el || !canvas || !canvas.clientWidth) return 0;
  var style = getComputedStyle(el);
  var css = parseFloat(bottom ? style.paddingBottom : style.paddingTop) || 0;
  return css * canvas.width / canvas.clientWidth;
});
// clang-format on
#endif

namespace engine {
namespace {

struct LoopState {
  std::unique_ptr<Runtime> runtime;
  std::shared_ptr<void> keepAlive;
  std::function<std::string()> probe;
  std::string probeText;
  bool firstFrame = true;
  std::vector<std::string> arriving; // folders the page loads after the first frame
  bool laterMarked = false;          // their folders are marked as arriving
  int arrivals = 0;                  // packages of those in so far
  std::string notedLanguage;
  // The safe area is read through the page's computed style, which may make the browser
  // recompute styles: read when the screen changes, else twice a second.
  int safeAreaW = -1, safeAreaH = -1, safeAreaAge = 0;
  // Frame timing for the page's measurements: the frame's own work, and the time between the
  // starts of two frames (which includes what the browser does in between).
  int64_t frames = 0;
  double workMs = 0, intervalMs = 0, lastStart = 0;
  std::function<bool()> driven; // a page's own frame (Drive)
};

LoopState& State() {
  static LoopState state;
  return state;
}

#if defined(__EMSCRIPTEN__)
/// The page is hidden or going away: everything committed must reach IndexedDB.
void SaveStore() {
  PlayerPrefs::Save();
  IndexedDbSync::SyncNow();
}

/// The number of modal popups shown, plus one while the screen under them takes Back (a game
/// in play): each stands for one history entry.
int OpenScreens() {
  int n = PopupManager::BackFallbackTakes() ? 1 : 0;
  for (Popup* p : PopupManager::VisiblePopups())
    if (p->modal) ++n;
  return n;
}

/// Back keys the browser reported since the last frame, as Escape would deliver them; then the
/// history and the safe area follow what the last frame left.
void FollowPage() {
  LoopState& s = State();
  // A package that arrived may hold the full font subsets: the atlas is rebuilt between frames.
  if (const int arrived = zavik_later_count(); arrived != s.arrivals) {
    // Its files are readable now: readers waiting for one look again (a country's shapes).
    for (; s.arrivals < arrived; ++s.arrivals) NoteAssetsArrived();
    if (ImGuiLayer* ui = ImGuiLayer::Current(); ui && ui->RefreshFonts())
      Log::Info("Fonts: rebuilt from " + ui->fontPath());
  }
  if (const std::string& lang = Localization::Language(); lang != s.notedLanguage) {
    s.notedLanguage = lang;
    zavik_note_language(lang.c_str());
  }
  for (int backs = zavik_take_backs(); backs > 0; --backs) PopupManager::HandleBack();
  zavik_sync_history(OpenScreens());
  if (Screen::width() != s.safeAreaW || Screen::height() != s.safeAreaH || ++s.safeAreaAge >= 30) {
    s.safeAreaW = Screen::width(), s.safeAreaH = Screen::height(), s.safeAreaAge = 0;
    const float top = float(zavik_safe_area_inset(0)), bottom = float(zavik_safe_area_inset(1));
    if (top != UiSystem::SafeAreaTop() || bottom != UiSystem::SafeAreaBottom())
      UiSystem::SetSafeArea(top, bottom);
  }
}

void Frame() {
  LoopState& s = State();
  FollowPage();
  const double start = emscripten_get_now();
  if (s.frames > 0) s.intervalMs += start - s.lastStart;
  s.lastStart = start;
  const bool goOn = s.runtime->RunFrame();
  s.workMs += emscripten_get_now() - start;
  ++s.frames;
  if (!goOn) {
    emscripten_cancel_main_loop();
    s.runtime->Shutdown();
    IndexedDbSync::SyncNow();
    return;
  }
  if (s.firstFrame) {
    s.firstFrame = false;
    zavik_first_frame();
    zavik_load_later();
  }
  if (!s.arriving.empty() && zavik_later_arrived()) {
    for (const std::string& folder : s.arriving) SetAssetsArriving(folder, false);
    s.arriving.clear();
    Log::Info("Assets: every package has arrived");
  }
}

// The page's frame is kept after its last answer: what it drives is not torn down from inside
// a frame.
void DrivenFrame() {
  LoopState& s = State();
  if (!s.driven || !s.driven()) emscripten_cancel_main_loop();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  LoopState& s = State();
  if (!s.runtime) return EM_FALSE;
  // The game pauses and resumes as it does for a window losing and regaining focus, at once:
  // the browser runs no frames for a hidden page.
  s.runtime->SetApplicationPaused(e->hidden);
  zavik_set_sound_suspended(e->hidden);
  // The browser stops calling frames of a hidden page: save now, not in the next frame.
  if (e->hidden) SaveStore();
  return EM_FALSE;
}
#endif

} // namespace

bool BrowserLoop::InBrowser() {
#if defined(__EMSCRIPTEN__)
  return zavik_in_browser() != 0;
#else
  return false;
#endif
}

void BrowserLoop::Start(std::unique_ptr<Runtime> runtime, std::shared_ptr<void> keepAlive) {
  LoopState& s = State();
  s.runtime = std::move(runtime);
  s.keepAlive = std::move(keepAlive);
#if defined(__EMSCRIPTEN__)
  MarkLaterAssets();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  zavik_listen_page_hide();
  // 0 fps: the browser's display rate; no simulated infinite loop, main returns.
  emscripten_set_main_loop(Frame, 0, 0);
#else
  Log::Error("BrowserLoop::Start outside a browser");
#endif
}

void BrowserLoop::MarkLaterAssets() {
#if defined(__EMSCRIPTEN__)
  LoopState& s = State();
  if (s.laterMarked) return;
  s.laterMarked = true;
  char folder[512];
  for (int i = 0; zavik_later_folder(i, folder, sizeof folder); ++i) {
    if (!folder[0]) continue;
    s.arriving.emplace_back(folder);
    SetAssetsArriving(folder, true);
  }
#endif
}

void BrowserLoop::Drive(std::function<bool()> frame) {
#if defined(__EMSCRIPTEN__)
  State().driven = std::move(frame);
  emscripten_set_main_loop(DrivenFrame, 0, 0);
#else
  while (frame()) {
  }
#endif
}

void BrowserLoop::SetProbe(std::function<std::string()> probe) {
  State().probe = std::move(probe);
}

} // namespace engine

#if defined(__EMSCRIPTEN__)
extern "C" EMSCRIPTEN_KEEPALIVE void ZavikPageHidden() {
  engine::SaveStore();
}

/// {"frames":N,"workMs":total,"intervalMs":total} since the last reset.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ZavikFrameStats(int reset) {
  auto& s = engine::State();
  s.probeText = "{\"frames\":" + std::to_string(s.frames) +
                ",\"workMs\":" + std::to_string(s.workMs) +
                ",\"intervalMs\":" + std::to_string(s.intervalMs) + "}";
  if (reset) s.frames = 0, s.workMs = 0, s.intervalMs = 0;
  return s.probeText.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* ZavikProbe() {
  auto& s = engine::State();
  s.probeText = s.probe ? s.probe() : std::string("{}");
  return s.probeText.c_str();
}
#endif
