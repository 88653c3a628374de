/*
 * Finds one rumble output and sends timed vibrations to it, keeping all state in a single
 * process-wide record. Init tries the browser, then SDL haptic devices, then game controllers, and
 * stops at the first that works. Play filters and clamps the request, records it, then forwards it
 * to whichever output is open, so the counters move even when there is none. Shutdown returns the
 * record to its unopened state but leaves the counters and the enabled switch alone.
 */
#include "engine/audio/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The JavaScript below is left as written.
// clang-format off

// Phones' browsers vibrate through navigator.vibrate (desktop ones and iOS have none).
EM_JS(int, zavik_can_vibrate, (), {
  return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});
// Counted for the page's tests: a headless browser has no motor to feel.
EM_JS(void, zavik_vibrate, (int ms), {
  Module['vibrations'] = (Module['vibrations'] || []);
  Module['vibrations'].push(ms);
  try {
    navigator.vibrate(ms);
  } catch (e) {
    // refused (no user gesture yet): nothing to do
  }
});
// clang-format on
#endif

namespace engine {
namespace {

struct State {
  bool initialized = false;
  bool enabled = true;
  // Bits of the SDL subsystems started here, so Shutdown quits exactly those.
  Uint32 subsystems = 0;
  SDL_Haptic* haptic = nullptr;
  SDL_GameController* controller = nullptr;
  bool browser = false; // navigator.vibrate: a duration, no strength
  std::string name = "none";
  uint64_t plays = 0;
  float lastDuration = 0;
  float lastStrength = 0;
};
State g;

// Shutdown keeps the counters and the switch, so a reset has to restore them separately.
const bool kRegistered = ProcessState::Register("audio.Haptics", [] {
  Haptics::Shutdown();
  Haptics::ResetStats();
  g.enabled = true;
});

bool OpenHaptic() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
  // Noted before the scan, so Shutdown also quits the subsystem when no device turns up.
  g.subsystems |= SDL_INIT_HAPTIC;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    // SDL plays simple rumble only on a device whose rumble was initialised, so one failing either
    // check is closed and the scan goes on.
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
      g.haptic = h;
      const char* n = SDL_HapticName(i);
      g.name = std::string("haptic '") + (n ? n : "?") + "'";
      return true;
    }
    SDL_HapticClose(h);
  }
  return false;
}

// Game pads rumble through their own interface rather than the haptic one.
bool OpenController() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  g.subsystems |= SDL_INIT_GAMECONTROLLER;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c) == SDL_TRUE) {
      g.controller = c;
      const char* n = SDL_GameControllerName(c);
      g.name = std::string("controller '") + (n ? n : "?") + "'";
      return true;
    }
    SDL_GameControllerClose(c);
  }
  return false;
}

// A page vibrates through the browser; it has no strength, so a step plays its duration.
bool OpenBrowser() {
#if defined(__EMSCRIPTEN__)
  if (zavik_can_vibrate()) {
    g.browser = true;
    g.name = "navigator.vibrate";
    return true;
  }
#endif
  return false;
}

} // namespace

bool Haptics::Init() {
  // A search that found nothing also counts as initialised: later calls return false without
  // scanning again until Shutdown.
  if (g.initialized) return hasDevice();
  g.initialized = true;
  if (OpenBrowser() || OpenHaptic() || OpenController())
    Log::Info("Haptics: rumble on " + g.name);
  else
    Log::Info("Haptics: no rumble device; vibration does nothing");
  return hasDevice();
}

void Haptics::Shutdown() {
  // Devices are closed before their subsystems quit, and the cleared pointers make a second call
  // harmless.
  if (g.haptic) SDL_HapticClose(g.haptic);
  if (g.controller) SDL_GameControllerClose(g.controller);
  if (g.subsystems) SDL_QuitSubSystem(g.subsystems);
  g.haptic = nullptr;
  g.controller = nullptr;
  g.browser = false;
  g.subsystems = 0;
  g.name = "none";
  g.initialized = false;
}

bool Haptics::hasDevice() {
  return g.haptic || g.controller || g.browser;
}
const std::string& Haptics::deviceName() {
  return g.name;
}

void Haptics::SetEnabled(bool enabled) {
  g.enabled = enabled;
  if (!enabled) Stop();
}
bool Haptics::enabled() {
  return g.enabled;
}

// Requests with no positive duration or strength are dropped uncounted; a strength above 1 is
// recorded as 1.
void Haptics::Play(float durationSeconds, float strength) {
  if (!g.enabled || durationSeconds <= 0) return;
  float s = std::clamp(strength, 0.0f, 1.0f);
  if (s <= 0) return;
  ++g.plays;
  g.lastDuration = durationSeconds;
  g.lastStrength = s;
  // Rounds to the nearest millisecond: 0.25 s gives 250.
  auto ms = static_cast<Uint32>(durationSeconds * 1000.0f + 0.5f);
  if (g.haptic) SDL_HapticRumblePlay(g.haptic, s, ms);
#if defined(__EMSCRIPTEN__)
  if (g.browser) zavik_vibrate(static_cast<int>(ms));
#endif
  if (g.controller) {
    // Scales to the 16-bit motor range, dropping the fraction: 0.5 gives 32767. Both motors get
    // the same level.
    auto level = static_cast<Uint16>(s * 0xFFFF);
    SDL_GameControllerRumble(g.controller, level, level, ms);
  }
}

void Haptics::Stop() {
  if (g.haptic) SDL_HapticRumbleStop(g.haptic);
#if defined(__EMSCRIPTEN__)
  // A zero duration cancels a running vibration; it is added to the page's list but not to the
  // play count.
  if (g.browser) zavik_vibrate(0);
#endif
  if (g.controller) SDL_GameControllerRumble(g.controller, 0, 0, 0);
}

uint64_t Haptics::playCount() {
  return g.plays;
}
float Haptics::lastDuration() {
  return g.lastDuration;
}
float Haptics::lastStrength() {
  return g.lastStrength;
}
void Haptics::ResetStats() {
  g.plays = 0;
  g.lastDuration = g.lastStrength = 0;
}

} // namespace engine
