/*
 * Turns one SDL event into the engine's PlatformEvent, with positions in drawable pixels.
 * TranslateSdlEvent is the entry: it clears the output, stamps the time, then handles wheel, key,
 * quit and app events itself and passes pointer and window events to the two helpers. A false
 * result means the event has no engine counterpart or is SDL's copy of one from another device.
 * Nothing is kept between calls, so the scale and size passed in must be current.
 */
#include "engine/platform/internal/SdlEventTranslation.h"

namespace engine::detail {
namespace {

// Sets the type alone: for Resized, width and height stay at the zeros left by the caller's reset,
// as SDL's own numbers here are in window points.
bool TranslateWindowEvent(const SDL_WindowEvent& ev, PlatformEvent& out) {
  switch (ev.event) {
  case SDL_WINDOWEVENT_FOCUS_LOST:
    out.type = PlatformEventType::FocusLost;
    return true;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    out.type = PlatformEventType::FocusGained;
    return true;
  case SDL_WINDOWEVENT_MINIMIZED:
    out.type = PlatformEventType::Minimized;
    return true;
  case SDL_WINDOWEVENT_RESTORED:
    out.type = PlatformEventType::Restored;
    return true;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    out.type = PlatformEventType::Resized;
    return true;
  default:
    return false;
  }
}

// Expects only the six mouse and finger types its caller lets through, because the default branch
// reads whatever else comes as a finger event.
bool TranslatePointerEvent(const SDL_Event& ev, const WindowScale& window, PlatformEvent& out) {
  const float r = window.pixelsPerPoint;
  switch (ev.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    // Touches arrive as finger events; SDL's mouse copies of them would count twice.
    if (ev.button.which == SDL_TOUCH_MOUSEID) return false;
    out.type = ev.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown
                                              : PlatformEventType::PointerUp;
    // Every button but left and middle becomes 2, the extra side buttons included.
    out.button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                 : ev.button.button == SDL_BUTTON_MIDDLE ? 1
                                                         : 2;
    out.position = {ev.button.x * r, ev.button.y * r};
    out.pressed = ev.type == SDL_MOUSEBUTTONDOWN;
    return true;
  case SDL_MOUSEMOTION:
    if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
    out.type = PlatformEventType::PointerMove;
    out.position = {ev.motion.x * r, ev.motion.y * r};
    // Only the left button counts as held, so a drag with the right one reports false.
    out.pressed = (ev.motion.state & SDL_BUTTON_LMASK) != 0;
    return true;
  default: // finger events
    // The reverse case: a touch SDL made up from the mouse, already reported as a mouse event.
    if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
    out.type = ev.type == SDL_FINGERDOWN ? PlatformEventType::PointerDown
               : ev.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                         : PlatformEventType::PointerMove;
    out.source = PointerSource::Touch;
    out.pointerId = static_cast<int64_t>(ev.tfinger.fingerId);
    // SDL gives finger positions as fractions of the window, so 0.5 across a width of 1080 is 540.
    out.position = {ev.tfinger.x * static_cast<float>(window.width),
                    ev.tfinger.y * static_cast<float>(window.height)};
    out.pressed = ev.type != SDL_FINGERUP;
    return true;
  }
}

} // namespace

Key TranslateKey(SDL_Keycode k) {
  if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9') || k == ' ') return static_cast<Key>(k);
  // Both enums number F1 to F12 consecutively, so F5 becomes 0x100 + 4.
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
  case SDLK_ESCAPE:
    return Key::Escape;
  case SDLK_RETURN:
    return Key::Return;
  case SDLK_BACKSPACE:
    return Key::Backspace;
  case SDLK_TAB:
    return Key::Tab;
  case SDLK_LEFT:
    return Key::Left;
  case SDLK_RIGHT:
    return Key::Right;
  case SDLK_UP:
    return Key::Up;
  case SDLK_DOWN:
    return Key::Down;
  case SDLK_AC_BACK:
    return Key::AndroidBack;
  default:
    return Key::Unknown;
  }
}

bool TranslateSdlEvent(const SDL_Event& ev, const WindowScale& window, PlatformEvent& out) {
  // Happens even when the result is false, so a reused event never carries old fields over.
  out = {};
  out.timestampMs = ev.common.timestamp;
  switch (ev.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
  case SDL_MOUSEMOTION:
  case SDL_FINGERDOWN:
  case SDL_FINGERUP:
  case SDL_FINGERMOTION:
    return TranslatePointerEvent(ev, window, out);
  case SDL_MOUSEWHEEL: {
    if (ev.wheel.which == SDL_TOUCH_MOUSEID) return false;
    // A flipped wheel reports opposite signs; -1 flipped becomes +1, away from the user.
    const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    out.type = PlatformEventType::Wheel;
    out.position = {float(ev.wheel.mouseX) * window.pixelsPerPoint,
                    float(ev.wheel.mouseY) * window.pixelsPerPoint};
    out.wheel = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
    return true;
  }
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    out.type = ev.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
    out.key = TranslateKey(ev.key.keysym.sym);
    out.repeat = ev.key.repeat != 0;
    return true;
  case SDL_QUIT:
    out.type = PlatformEventType::Quit;
    return true;
  case SDL_APP_WILLENTERBACKGROUND:
    out.type = PlatformEventType::Minimized;
    return true;
  case SDL_APP_DIDENTERFOREGROUND:
    out.type = PlatformEventType::Restored;
    return true;
  case SDL_WINDOWEVENT:
    return TranslateWindowEvent(ev.window, out);
  default:
    return false;
  }
}

} // namespace engine::detail
