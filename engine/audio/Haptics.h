#pragma once
// Haptics: vibration through SDL's rumble — a haptic device with rumble, or a
// game controller that can rumble — and in a page through the browser's
// navigator.vibrate (durations only). Where there is none, every call is a
// no-op. Which output is used is logged once at Init.

#include <cstdint>
#include <string>

namespace engine {

class Haptics {
public:
  /// Looks for a rumble device; returns true when one was found. Idempotent.
  static bool Init();
  /// Closes the device; safe when none was opened.
  static void Shutdown();
  /// A rumble device is open.
  static bool hasDevice();
  /// Name of the rumble device, or "none".
  static const std::string& deviceName();

  /// Global switch: while off, Play does nothing (on by default).
  static void SetEnabled(bool enabled);
  static bool enabled();

  /// Rumbles for `durationSeconds` at `strength` 0..1 (clamped). Counted even without a device.
  static void Play(float durationSeconds, float strength);
  /// Stops a running rumble.
  static void Stop();

  /// Plays accepted since start (or the last ResetStats): what callers can observe without a
  /// device.
  static uint64_t playCount();
  /// Duration and strength of the last accepted play.
  static float lastDuration();
  static float lastStrength();
  static void ResetStats();
};

} // namespace engine
