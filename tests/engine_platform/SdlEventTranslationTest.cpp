/*
 * Builds SDL events by hand and checks what the engine makes of them, with no window or event loop
 * behind them. Small helpers set the fields that matter, and tables pair each event with the
 * expected result. The events go through TranslateSdlEvent with one fixed 2x window; its return
 * value says whether the engine takes the event, and the output is compared only when it does. The
 * checks run from pointers through window and application events and keys to the wheel, and the
 * tests share nothing but the constant window, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/internal/SdlEventTranslation.h"

using namespace engine;
using engine::detail::TranslateKey;
using engine::detail::TranslateSdlEvent;
using engine::detail::WindowScale;

namespace {

// A 2x high-DPI window: 540x960 points, 1080x1920 pixels.
constexpr WindowScale kWindow{2.0f, 1080, 1920};

// x and y are in points, as SDL gives them for the mouse. Pass SDL_TOUCH_MOUSEID as `which` for
// the mouse event SDL makes out of a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Unlike the mouse helper, x and y are fractions of the window from 0 to 1. SDL_MOUSE_TOUCHID as
// `touch` marks the finger event SDL makes out of the mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch = 1, SDL_FingerID finger = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

TEST(SdlEventTranslation, PointerPositionsArePixelsAndTouchesCountOnce) {
  struct Case {
    const char* what;
    SDL_Event in;
    // The expected return value. Rows with false leave out the fields after it, which are then
    // never compared.
    bool used;
    PlatformEventType type;
    PointerSource source;
    // Counted from 0 as left, middle, right, whereas SDL's own button numbers start at 1.
    int button;
    Vec2 position;
    bool pressed;
  };
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 20;
  // The held left button is what makes the move come out as pressed with button 0.
  motion.motion.state = SDL_BUTTON_LMASK;
  // Differs from the plain move only in its device id, so being refused can have no other cause.
  SDL_Event touchMotion = motion;
  touchMotion.motion.which = SDL_TOUCH_MOUSEID;
  // Two ways to reach pixels: a mouse at (100, 50) points is scaled by 2 to (200, 100), while a
  // finger at (0.5, 0.25) is multiplied by 1080x1920 to give (540, 480), with no further scaling.
  const std::vector<Case> cases = {
      {"left press in points",
       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50),
       true,
       PlatformEventType::PointerDown,
       PointerSource::Mouse,
       0,
       {200, 100},
       true},
      {"middle release",
       MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 2),
       true,
       PlatformEventType::PointerUp,
       PointerSource::Mouse,
       1,
       {2, 4},
       false},
      {"right press",
       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0),
       true,
       PlatformEventType::PointerDown,
       PointerSource::Mouse,
       2,
       {0, 0},
       true},
      {"held mouse move",
       motion,
       true,
       PlatformEventType::PointerMove,
       PointerSource::Mouse,
       0,
       {20, 40},
       true},
      {"mouse copy of a touch press",
       MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), false},
      {"mouse copy of a touch move", touchMotion, false},
      {"finger down, a fraction of the drawable",
       Finger(SDL_FINGERDOWN, 0.5f, 0.25f),
       true,
       PlatformEventType::PointerDown,
       PointerSource::Touch,
       0,
       {540, 480},
       true},
      {"finger up",
       Finger(SDL_FINGERUP, 1, 1),
       true,
       PlatformEventType::PointerUp,
       PointerSource::Touch,
       0,
       {1080, 1920},
       false},
      {"touch copy of the mouse", Finger(SDL_FINGERMOTION, 0, 0, SDL_MOUSE_TOUCHID), false},
  };
  for (const Case& c : cases) {
    PlatformEvent out;
    ASSERT_EQ(TranslateSdlEvent(c.in, kWindow, out), c.used) << c.what;
    if (!c.used) continue;
    EXPECT_EQ(out.type, c.type) << c.what;
    EXPECT_EQ(out.source, c.source) << c.what;
    EXPECT_EQ(out.button, c.button) << c.what;
    EXPECT_EQ(out.position, c.position) << c.what;
    EXPECT_EQ(out.pressed, c.pressed) << c.what;
  }
  PlatformEvent out;
  ASSERT_TRUE(TranslateSdlEvent(Finger(SDL_FINGERMOTION, 0, 0, 3, 42), kWindow, out));
  // The device is 3 and the finger 42, so the id can only have come from the finger.
  EXPECT_EQ(out.pointerId, 42) << "a finger keeps its id from down to up";
}

TEST(SdlEventTranslation, WindowAndApplicationEvents) {
  struct Case {
    const char* what;
    SDL_Event in;
    bool used;
    PlatformEventType type;
  };
  SDL_Event quit{}, background{}, foreground{};
  quit.type = SDL_QUIT;
  background.type = SDL_APP_WILLENTERBACKGROUND;
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  // A phone app going to the background and coming back gives the same two events as a desktop
  // window being minimised and restored, so one pair of handlers serves both. A moved window is of
  // no use to the engine and is refused.
  const std::vector<Case> cases = {
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), true, PlatformEventType::FocusLost},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), true, PlatformEventType::FocusGained},
      {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), true, PlatformEventType::Minimized},
      {"restored", Window(SDL_WINDOWEVENT_RESTORED), true, PlatformEventType::Restored},
      {"size changed", Window(SDL_WINDOWEVENT_SIZE_CHANGED), true, PlatformEventType::Resized},
      {"moved", Window(SDL_WINDOWEVENT_MOVED), false, {}},
      {"quit", quit, true, PlatformEventType::Quit},
      {"phone app to the background", background, true, PlatformEventType::Minimized},
      {"phone app back", foreground, true, PlatformEventType::Restored},
  };
  for (const Case& c : cases) {
    PlatformEvent out;
    ASSERT_EQ(TranslateSdlEvent(c.in, kWindow, out), c.used) << c.what;
    if (c.used) {
      EXPECT_EQ(out.type, c.type) << c.what;
    }
  }
}

TEST(SdlEventTranslation, KeysTheEngineNames) {
  // Letters, digits and function keys are probed at both ends of their range, where a wrong offset
  // would show. A key the engine has no name for gives Unknown.
  const std::vector<std::pair<SDL_Keycode, Key>> cases = {
      {SDLK_a, Key::A},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Digit0},
      {SDLK_9, Key::Digit9},
      {SDLK_SPACE, Key::Space},
      {SDLK_F1, Key::F1},
      {SDLK_F12, Key::F12},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_RETURN, Key::Return},
      {SDLK_LEFT, Key::Left},
      {SDLK_DOWN, Key::Down},
      {SDLK_AC_BACK, Key::AndroidBack},
      {SDLK_CAPSLOCK, Key::Unknown},
  };
  for (auto [sdl, key] : cases) EXPECT_EQ(TranslateKey(sdl), key) << "SDL key " << sdl;

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F1;
  // A repeat from a held key still arrives as KeyDown, only marked, so a receiver that wants
  // single presses has to look at the flag.
  e.key.repeat = 1;
  PlatformEvent out;
  ASSERT_TRUE(TranslateSdlEvent(e, kWindow, out));
  EXPECT_EQ(out.type, PlatformEventType::KeyDown);
  EXPECT_EQ(out.key, Key::F1);
  EXPECT_TRUE(out.repeat);
}

TEST(SdlEventTranslation, TheWheelTurnsOverTheMouseInPixelsAndFlippedWheelsAgree) {
  struct Case {
    Uint32 direction;
    float preciseY;
    // The expected result: a flipped wheel reports the opposite sign, so its -1.0 has to come out
    // as 1.0.
    float notches;
    int x, y; // the mouse, in points
  };
  for (const Case& c : {Case{SDL_MOUSEWHEEL_NORMAL, -2.5f, -2.5f, 100, 200},
                        Case{SDL_MOUSEWHEEL_FLIPPED, -1.0f, 1.0f, 100, 200},
                        Case{SDL_MOUSEWHEEL_NORMAL, -1.5f, -1.5f, 30, 40},
                        Case{SDL_MOUSEWHEEL_FLIPPED, -1.5f, 1.5f, 30, 40}}) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = c.direction;
    e.wheel.preciseY = c.preciseY;
    // The cast cuts -2.5 to -2 and -1.5 to -1, so the expected notches can be met only by reading
    // preciseY.
    e.wheel.y = int(c.preciseY);
    e.wheel.mouseX = c.x;
    e.wheel.mouseY = c.y;
    PlatformEvent out;
    ASSERT_TRUE(TranslateSdlEvent(e, kWindow, out));
    EXPECT_EQ(out.type, PlatformEventType::Wheel);
    // The position comes from the wheel event itself: the mouse at (30, 40) points gives (60, 80),
    // with no move event sent before it.
    EXPECT_EQ(out.position, (Vec2{2.0f * c.x, 2.0f * c.y})) << "points to pixels";
    EXPECT_FLOAT_EQ(out.wheel.y, c.notches);
  }
  // A touch screen's copy of a finger is not a wheel.
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = SDL_TOUCH_MOUSEID;
  PlatformEvent out;
  EXPECT_FALSE(TranslateSdlEvent(e, kWindow, out));
}

} // namespace
