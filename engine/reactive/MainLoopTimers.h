#pragma once
// One-shot timers on main-loop time, fired in frame phase 5.

#include <functional>

#include "engine/reactive/Observable.h"

namespace engine {

class MainLoopTimers {
public:
  /// Calls `action` once main-loop time has advanced by `seconds`; dispose to cancel.
  static DisposablePtr Schedule(double seconds, std::function<void()> action);
  /// Fires every timer due at `now` (timers scheduled while firing wait for the next tick).
  static void Tick(double now);
  /// Number of timers waiting (tests).
  static size_t Pending();
  /// Drops every timer (a fresh loop).
  static void Clear();
};

/// A stream that yields one Unit `seconds` after each subscription.
Observable<Unit> Timer(double seconds);

} // namespace engine
