#pragma once
// Engine-internal: the mixer's objects and the channel bookkeeping shared by
// the audio files. Never included by a public header.

#include <SDL_mixer.h>

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioClip::Data {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  bool failed = false; // decoding failed once: do not retry every play
  void Release();
};

namespace mixer {

/// Plays `chunk` on a free channel (adding channels when all are busy); returns the channel or -1.
/// `playId` receives an id that tells this play apart from later plays on the same channel.
int PlayChunk(Mix_Chunk* chunk, bool loop, float volume, uint64_t& playId);
bool IsChannelPlaying(int channel, uint64_t playId);
void HaltChannel(int channel, uint64_t playId);
void SetChannelVolume(int channel, uint64_t playId, float volume);
/// Pauses or resumes the channel while `playId` still owns it.
void PauseChannel(int channel, uint64_t playId, bool paused);
bool IsChannelPaused(int channel, uint64_t playId);

/// Starts the music stream; returns its play id, 0 when it could not start.
uint64_t PlayMusic(Mix_Music* music, bool loop, float volume);
bool IsMusicPlaying(uint64_t playId);
void HaltMusic(uint64_t playId);
void SetMusicVolume(uint64_t playId, float volume);
/// Pauses or resumes the music stream while `playId` still owns it.
void PauseMusic(uint64_t playId, bool paused);
bool IsMusicPaused(uint64_t playId);

/// Frees the mixer data of every live clip (before the output closes).
void ReleaseAllClips();

} // namespace mixer
} // namespace engine
