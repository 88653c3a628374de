#pragma once
// AudioSource: a component that plays clips. Play/Stop drive its own clip (one
// at a time, optionally looping); PlayOneShot layers extra sounds on top that
// neither cut off nor are cut off by the main clip. A streamed clip plays as the
// music: there is one music stream, the last source to start one owns it.
// Pause holds the clip and the one-shots where they are until UnPause.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
  /// The clip Play() plays; changing it does not stop what is playing.
  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }

  /// Repeat the clip until stopped; applies from the next Play.
  bool loop = false;
  /// Play the clip each time the component becomes enabled.
  bool playOnAwake = false;
  /// This source's volume 0..1 (under the master volume); applies at once.
  float volume() const { return volume_; }
  void SetVolume(float v);

  /// Plays the clip from its start, cutting off this source's previous Play. No clip or no
  /// output: nothing plays.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// The clip started by Play is still sounding (one-shots not counted); false while paused.
  /// Always false muted.
  bool isPlaying() const;
  /// Holds the clip and every one-shot at their current position. Nothing playing: no effect.
  void Pause();
  /// Goes on from where Pause held the sounds; nothing paused: no effect.
  void UnPause();
  /// Pause holds a clip that UnPause would continue.
  bool isPaused() const;
  /// Plays `clip` once at `volumeScale` times the source volume, alongside anything playing.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Starts a clip Play asked for while its file was still on its way, once it is in.
  void Update() override;

private:
  struct OneShot {
    int channel;
    uint64_t playId;
    float scale;
  };
  void StopClip();
  void SetPaused(bool paused);

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  // What Play started: a mixer channel with the play's id (so a reused channel is not mistaken
  // for ours), or the music stream.
  int channel_ = -1;
  uint64_t playId_ = 0;
  bool music_ = false;
  bool waiting_ = false; // Play found the clip still arriving
  std::vector<OneShot> oneShots_;
};

} // namespace engine
