#pragma once
// One-shot timers on main-loop time, fired in the frame's timer phase (right
// after the updates, before tasks resume).

#include <functional>

#include "engine/reactive/Observable.h"

namespace engine {

class FrameLoop;

class MainLoopTimers {
public:
  /// Hooks the timers into the Timers phase of `loop` (the runtime's set-up calls it; a test
  /// calls it for a loop of its own). Once per loop: calling it again would fire timers twice.
  static void Install(FrameLoop& loop);
  /// Calls `action` once main-loop time has advanced by `seconds`; dispose to cancel.
  static DisposablePtr Schedule(double seconds, std::function<void()> action);
  /// Calls `action` once the game clock (Time::gameTime) has advanced by `seconds`: the wait
  /// stands still while the game is paused.
  static DisposablePtr ScheduleOnGameClock(double seconds, std::function<void()> action);
  /// Fires every timer due at `now` (game-clock timers: due at Time::gameTime()) (timers scheduled
  /// while firing wait for the next tick).
  static void Tick(double now);
  /// Number of timers waiting (tests).
  static size_t Pending();
  /// Drops every timer (a fresh loop).
  static void Clear();
};

/// A stream that yields one Unit `seconds` after each subscription.
Observable<Unit> Timer(double seconds);

} // namespace engine
