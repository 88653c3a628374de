#pragma once
// AudioSystem: the process-wide audio output (SDL2_mixer inside). Sound is a
// nicety, never a reason to stop: when no output can be opened the system runs
// muted and every audio call stays safe and does nothing.

#include <string>

namespace engine {

struct AudioSettings {
  /// Audio driver to ask SDL for; empty follows SDL_AUDIODRIVER / the platform default.
  std::string driver;
  int frequency = 48000;
  /// Mixing channels opened at start; more are added when every one is busy.
  int channels = 16;
  /// Device buffer in sample frames (latency vs. underruns).
  int bufferFrames = 1024;
};

class AudioSystem {
public:
  /// Opens the output. Returns true when sound is audible; false means the system runs muted
  /// (the reason is logged once). Calling it again while initialised does nothing.
  static bool Init(const AudioSettings& settings = {});
  /// Stops every sound, releases the decoded clips and closes the output; safe when not open.
  static void Shutdown();
  /// Init has run (successfully or muted) and Shutdown has not.
  static bool initialized();
  /// An output device is open (false when muted for want of a device).
  static bool isOpen();
  /// The driver in use ("pulseaudio", "dummy"...), or "none" when muted.
  static const std::string& outputName();

  /// Volume applied over every source and the music, 0..1.
  static void SetMasterVolume(float volume);
  static float masterVolume();
  /// Silences everything without stopping it (sources keep their playing state).
  static void SetMute(bool muted);
  static bool isMuted();
};

} // namespace engine
