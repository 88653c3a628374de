#include "engine/audio/AudioClip.h"

#include <map>
#include <set>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/MixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/AssetFile.h"

namespace engine {
namespace {

using CacheKey = std::pair<std::string, AudioClip::LoadType>;
std::map<CacheKey, std::weak_ptr<AudioClip>>& Cache() {
  static std::map<CacheKey, std::weak_ptr<AudioClip>> cache;
  return cache;
}
// Every clip alive, cached or not, so the output can free their data before it closes. It
// follows the clips' lifetimes, so only the cache has a reset step.
std::set<AudioClip*>& Live() {
  static std::set<AudioClip*> live;
  return live;
}

const bool kRegistered = ProcessState::Register("audio.AudioClip.cache", [] { Cache().clear(); });

bool Decode(const std::string& path, AudioClip::LoadType type, AudioClip::Data& d) {
  if (type == AudioClip::LoadType::Streaming)
    d.music = Mix_LoadMUS(path.c_str());
  else
    d.chunk = Mix_LoadWAV(path.c_str());
  if (d.music || d.chunk) return true;
  d.failed = true;
  Log::Warning("Audio: cannot load '" + path + "': " + Mix_GetError());
  return false;
}

} // namespace

void AudioClip::Data::Release() {
  if (chunk) Mix_FreeChunk(chunk);
  if (music) Mix_FreeMusic(music);
  chunk = nullptr;
  music = nullptr;
}

AudioClip::AudioClip(std::string path, LoadType type)
    : path_(std::move(path)), type_(type), data_(std::make_unique<Data>()) {
  Live().insert(this);
}

AudioClip::~AudioClip() {
  Live().erase(this);
  data_->Release();
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, LoadType type) {
  auto& cache = Cache();
  CacheKey key{path, type};
  if (auto it = cache.find(key); it != cache.end())
    if (auto clip = it->second.lock()) return clip;

  std::shared_ptr<AudioClip> clip(new AudioClip(path, type));
  if (AssetArriving(path)) {
    // The page brings it after its first frame: decoded once it is there.
  } else if (AudioSystem::isOpen()) {
    if (!Decode(path, type, *clip->data_)) return nullptr;
  } else {
    // Muted, nothing is decoded yet; a missing file is still reported now, as with sound.
    if (!AssetFileExists(path)) {
      Log::Warning("Audio: cannot load '" + path + "': no such file");
      return nullptr;
    }
  }
  cache[key] = clip;
  return clip;
}

void AudioClip::ClearCache() {
  Cache().clear();
}

bool AudioClip::isLoaded() const {
  return data_->chunk || data_->music;
}

float AudioClip::length() const {
  if (!data_->chunk) return 0;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0) return 0;
  int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  return static_cast<float>(data_->chunk->alen) / static_cast<float>(bytesPerFrame * freq);
}

AudioClip::Data* AudioClip::data() {
  // A clip loaded while muted is decoded the first time it is played with an output open; one
  // still on its way, once it has arrived.
  if (!isLoaded() && !data_->failed && AudioSystem::isOpen() && !arriving())
    Decode(path_, type_, *data_);
  return isLoaded() ? data_.get() : nullptr;
}

bool AudioClip::arriving() const {
  return !isLoaded() && AssetArriving(path_);
}

void AudioClip::ReleaseData() {
  data_->Release();
  data_->failed = false;
}

namespace mixer {
void ReleaseAllClips() {
  for (AudioClip* clip : Live()) clip->ReleaseData();
}
} // namespace mixer

} // namespace engine
