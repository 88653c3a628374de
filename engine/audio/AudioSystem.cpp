#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <algorithm>
#include <vector>

#include "engine/audio/internal/MixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct State {
  bool initialized = false;
  bool open = false;
  bool sdlAudio = false;
  int mixFlags = 0;
  std::string output = "none";
  float master = 1.0f;
  bool muted = false;
  std::vector<uint64_t> channelPlay; // play id last started on each channel
  uint64_t nextPlayId = 0;
  uint64_t musicPlayId = 0;
  float musicVolume = 1.0f;
};
State g;

// Play ids keep rising across resets: a source of an earlier run must never own a later play.
const bool kRegistered = ProcessState::Register("audio.AudioSystem", [] {
  AudioSystem::Shutdown();
  g.master = 1.0f;
  g.muted = false;
  g.musicVolume = 1.0f;
});

int ToMixVolume(float v) {
  return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
float EffectiveMaster() {
  return g.muted ? 0.0f : g.master;
}
void ApplyVolumes() {
  if (!g.open) return;
  Mix_MasterVolume(ToMixVolume(EffectiveMaster()));
  // The music stream is not a channel, so the master volume does not reach it.
  Mix_VolumeMusic(ToMixVolume(g.musicVolume * EffectiveMaster()));
}

// On a desktop Linux machine with no sound server and no sound card, probing ALSA prints a
// screen of library errors before it fails: say so in one line instead and do not probe.
bool NoSoundDeviceAtAll() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_AUDIODRIVER")) return false; // the user chose a driver: let it try
  if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    for (const char* sock : {"/pulse/native", "/pipewire-0"})
      if (std::filesystem::exists(std::string(run) + sock)) return false;
  }
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  if (!cards) return true;
  while (std::getline(cards, line))
    if (line.find("no soundcards") == std::string::npos && !line.empty()) return false;
  return true;
#else
  return false;
#endif
}

// Opening can fail at two levels (no driver, no device); either way the game runs muted.
bool OpenOutput(const AudioSettings& s, std::string& why) {
  if (s.driver.empty() && NoSoundDeviceAtAll()) {
    why = "no sound card or sound server";
    return false;
  }
  if (!s.driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, s.driver.c_str(), SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!s.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok) {
    why = SDL_GetError();
    return false;
  }
  g.sdlAudio = true;
  g.mixFlags = Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(s.frequency, AUDIO_S16SYS, 2, s.bufferFrames) != 0) {
    why = Mix_GetError();
    return false;
  }
  int channels = Mix_AllocateChannels(std::max(1, s.channels));
  g.channelPlay.assign(static_cast<size_t>(channels), 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  g.output = driver ? driver : "unknown";
  return true;
}

void CloseOutput() {
  if (g.open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    mixer::ReleaseAllClips();
    Mix_CloseAudio();
  }
  if (g.mixFlags) Mix_Quit();
  if (g.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g.open = g.sdlAudio = false;
  g.mixFlags = 0;
  g.output = "none";
  g.channelPlay.clear();
  g.musicPlayId = 0;
}

} // namespace

bool AudioSystem::Init(const AudioSettings& settings) {
  if (g.initialized) return g.open;
  g.initialized = true;
  std::string why;
  g.open = OpenOutput(settings, why);
  if (!g.open) {
    CloseOutput();
    Log::Warning("Audio: no output (" + why + "); running muted");
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Log::Info("Audio: output '" + g.output + "', " + std::to_string(freq) + " Hz, " +
            std::to_string(channels) + " ch");
  ApplyVolumes();
  return true;
}

void AudioSystem::Shutdown() {
  if (!g.initialized) return;
  CloseOutput();
  g.initialized = false;
}

bool AudioSystem::initialized() {
  return g.initialized;
}
bool AudioSystem::isOpen() {
  return g.open;
}
const std::string& AudioSystem::outputName() {
  return g.output;
}

void AudioSystem::SetMasterVolume(float volume) {
  g.master = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}
float AudioSystem::masterVolume() {
  return g.master;
}
void AudioSystem::SetMute(bool muted) {
  g.muted = muted;
  ApplyVolumes();
}
bool AudioSystem::isMuted() {
  return g.muted;
}

namespace mixer {

int PlayChunk(Mix_Chunk* chunk, bool loop, float volume, uint64_t& playId) {
  if (!g.open || !chunk) return -1;
  // Pick the channel ourselves so its volume is set before the first sample mixes.
  int channel = -1;
  for (size_t i = 0; i < g.channelPlay.size() && channel < 0; ++i)
    if (!Mix_Playing(static_cast<int>(i))) channel = static_cast<int>(i);
  if (channel < 0) {
    channel = static_cast<int>(g.channelPlay.size());
    int grown = Mix_AllocateChannels(std::max(1, channel * 2));
    g.channelPlay.resize(static_cast<size_t>(grown), 0);
    if (channel >= grown) return -1;
  }
  Mix_Volume(channel, ToMixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  playId = g.channelPlay[static_cast<size_t>(channel)] = ++g.nextPlayId;
  return channel;
}

static bool Owns(int channel, uint64_t playId) {
  return g.open && channel >= 0 && static_cast<size_t>(channel) < g.channelPlay.size() &&
         playId != 0 && g.channelPlay[static_cast<size_t>(channel)] == playId;
}

bool IsChannelPlaying(int channel, uint64_t playId) {
  return Owns(channel, playId) && Mix_Playing(channel);
}
void HaltChannel(int channel, uint64_t playId) {
  if (Owns(channel, playId)) Mix_HaltChannel(channel);
}
void SetChannelVolume(int channel, uint64_t playId, float volume) {
  if (Owns(channel, playId)) Mix_Volume(channel, ToMixVolume(volume));
}
void PauseChannel(int channel, uint64_t playId, bool paused) {
  if (!Owns(channel, playId)) return;
  // The mixer marks a channel paused with the tick count of the moment, so in SDL's very first
  // millisecond (a count of 0) the channel would not be marked at all.
  if (paused && SDL_GetTicks() == 0) SDL_Delay(1);
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}
bool IsChannelPaused(int channel, uint64_t playId) {
  return Owns(channel, playId) && Mix_Playing(channel) && Mix_Paused(channel);
}

uint64_t PlayMusic(Mix_Music* music, bool loop, float volume) {
  if (!g.open || !music) return 0;
  g.musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    Log::Warning(std::string("Audio: music does not play: ") + Mix_GetError());
    return 0;
  }
  return g.musicPlayId = ++g.nextPlayId;
}
bool IsMusicPlaying(uint64_t playId) {
  return g.open && playId != 0 && playId == g.musicPlayId && Mix_PlayingMusic();
}
void HaltMusic(uint64_t playId) {
  if (g.open && playId != 0 && playId == g.musicPlayId) Mix_HaltMusic();
}
void PauseMusic(uint64_t playId, bool paused) {
  if (!g.open || playId == 0 || playId != g.musicPlayId) return;
  if (paused)
    Mix_PauseMusic();
  else
    Mix_ResumeMusic();
}
bool IsMusicPaused(uint64_t playId) {
  return g.open && playId != 0 && playId == g.musicPlayId && Mix_PlayingMusic() &&
         Mix_PausedMusic();
}
void SetMusicVolume(uint64_t playId, float volume) {
  if (!g.open || playId == 0 || playId != g.musicPlayId) return;
  g.musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

} // namespace mixer
} // namespace engine
