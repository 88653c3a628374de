#pragma once
// Engine-internal: SDL events as platform events. The graphics device pumps
// SDL (it owns the window) and hands each event here.

#include <SDL.h>

#include "engine/platform/PlatformEvent.h"

namespace engine::detail {

/// What translating needs to know about the window the events come from.
struct WindowScale {
  /// Window points to drawable pixels (mouse positions arrive in points).
  float pixelsPerPoint = 1;
  /// Drawable size in pixels (finger positions arrive as fractions of it).
  int width = 0, height = 0;
};

/// The engine's name for an SDL key (Key::Unknown for keys it does not name).
Key TranslateKey(SDL_Keycode k);

/// Translates `ev` into `out`; false for events the engine does not use. A size change comes out
/// as Resized with no size: the caller re-reads its drawable and fills `width` and `height` in.
bool TranslateSdlEvent(const SDL_Event& ev, const WindowScale& window, PlatformEvent& out);

} // namespace engine::detail
