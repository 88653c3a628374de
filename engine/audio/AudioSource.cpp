#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/internal/MixerBackend.h"

namespace engine {

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (music_)
    mixer::SetMusicVolume(playId_, volume_);
  else
    mixer::SetChannelVolume(channel_, playId_, volume_);
  // One-shots keep their own scale, so a source volume of 0.5 and a scale of 0.5 give 0.25.
  for (const OneShot& s : oneShots_)
    mixer::SetChannelVolume(s.channel, s.playId, volume_ * s.scale);
}

void AudioSource::Play() {
  // Stop only the clip: one-shots layered on this source keep sounding.
  StopClip();
  waiting_ = false;
  if (!clip_) return;
  AudioClip::Data* d = clip_->data();
  if (!d) {
    waiting_ = clip_->arriving(); // Update starts it once its file is in
    return;
  }
  if (d->music) {
    playId_ = mixer::PlayMusic(d->music, loop, volume_);
    music_ = playId_ != 0;
  } else {
    channel_ = mixer::PlayChunk(d->chunk, loop, volume_, playId_);
  }
}

void AudioSource::StopClip() {
  if (music_)
    mixer::HaltMusic(playId_);
  else
    mixer::HaltChannel(channel_, playId_);
  // Id 0 owns nothing in the mixer, so later calls on the clip do nothing until a Play succeeds.
  channel_ = -1;
  playId_ = 0;
  music_ = false;
}

void AudioSource::Update() {
  if (waiting_ && clip_ && !clip_->arriving()) Play();
}

void AudioSource::Stop() {
  StopClip();
  waiting_ = false;
  for (const OneShot& s : oneShots_) mixer::HaltChannel(s.channel, s.playId);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  // The mixer counts a paused sound as playing; a caller looking for a free source must not.
  if (isPaused()) return false;
  return music_ ? mixer::IsMusicPlaying(playId_) : mixer::IsChannelPlaying(channel_, playId_);
}

void AudioSource::Pause() {
  SetPaused(true);
}

void AudioSource::UnPause() {
  SetPaused(false);
}

void AudioSource::SetPaused(bool paused) {
  if (music_)
    mixer::PauseMusic(playId_, paused);
  else
    mixer::PauseChannel(channel_, playId_, paused);
  for (const OneShot& s : oneShots_) mixer::PauseChannel(s.channel, s.playId, paused);
}

bool AudioSource::isPaused() const {
  return music_ ? mixer::IsMusicPaused(playId_) : mixer::IsChannelPaused(channel_, playId_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  AudioClip::Data* d = clip->data();
  // A streamed clip would take over the music stream; one-shots are effects only.
  if (!d || !d->chunk) return;
  // Finished one-shots are dropped here, which keeps the list from growing; paused ones count as
  // playing and stay.
  std::erase_if(oneShots_,
                [](const OneShot& s) { return !mixer::IsChannelPlaying(s.channel, s.playId); });
  float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  OneShot shot{-1, 0, scale};
  shot.channel = mixer::PlayChunk(d->chunk, false, volume_ * scale, shot.playId);
  if (shot.channel >= 0) oneShots_.push_back(shot);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

} // namespace engine
