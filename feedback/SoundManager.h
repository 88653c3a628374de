#pragma once
// SoundManager: the game's sounds. It owns the effect and music clips, a few
// audio sources shared by the effects and one for the music, and plays the
// title music from the first frame on. Beside the button clicks it voices the
// play itself: a spawn, a piece's first touch-down (as loud as the impact was
// hard) and the game over. Two player switches, music and sound, are kept in
// the store ("BGM", "SE") like the vibration switch.

#include <cstdint>
#include <map>
#include <vector>

#include "common/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Zavik {

class SoundManager : public Common::Singleton<SoundManager> {
public:
  enum class SeId : int32_t { Button = 0, Spawn = 10, Collide = 11, GameOver = 20 };
  enum class BgmId : int32_t { Title = 0 };

  /// Volume of the effects and of the music under the master volume.
  static constexpr float SE_VOLUME = 0.8f;
  static constexpr float BGM_VOLUME = 0.45f;
  /// Impact speed (m/s along the contact normal) from which a touch-down sounds at full volume,
  /// and the volume of the softest one. Pieces dropped from the spawn point touch down at up to
  /// about 12 m/s (half of them above 8), a piece set down close to the stack at 1 or 2.
  static constexpr float COLLIDE_FULL_SPEED = 12.0f;
  static constexpr float COLLIDE_MIN_VOLUME = 0.15f;

  /// The sources shared by every effect (at least one; set by the scene's assembly).
  std::vector<engine::Ref<engine::AudioSource>> _seSources;
  /// The music's own source, so that no effect can cut the music off.
  engine::Ref<engine::AudioSource> _bgmSources;
  engine::AudioClipPtr _acButtonClick;
  engine::AudioClipPtr _acSpawn;
  engine::AudioClipPtr _acCollide;
  engine::AudioClipPtr _acGameOver;
  engine::AudioClipPtr _bgmTitle;

  /// The music switch; false until loaded from "BGM" (default on) before the first frame.
  engine::ReactiveProperty<bool> IsOnMusic{false};
  /// The effects switch; false until loaded from "SE" (default on) before the first frame.
  engine::ReactiveProperty<bool> IsOnSound{false};

  /// Plays effect `id` at its normal volume on a source of AqcuireSeAudioSource. An id without a
  /// clip plays nothing; with the sound switch off nothing plays at all.
  void PlaySE(SeId id);
  /// The same at `volume` 0..1 times the normal volume.
  void PlaySE(SeId id, float volume);
  /// Plays music `id` in a loop on the music source; while the music switch is off, the
  /// application is in the background or a full-screen ad covers the game, it waits silently.
  void PlayBgm(BgmId id);
  /// The first effect source not playing; when all are, the first one (its sound is cut off).
  /// nullptr without sources.
  engine::AudioSource* AqcuireSeAudioSource();
  /// The touch-down's volume for an impact of `impactSpeed`: rising with it, from
  /// COLLIDE_MIN_VOLUME to 1 at COLLIDE_FULL_SPEED and above.
  static float CollideVolume(float impactSpeed);
  /// Empties the two tables (what a fresh process has); the next manager's creation fills them.
  static void ClearTables();

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

private:
  void BuildTables();
  void LoadSwitches();
  void ListenToPlay();
  /// Brings the music source in line with what should sound now.
  void ApplyMusic();

  static inline std::map<SeId, engine::AudioClipPtr> _dictSeIdToAudio;
  static inline std::map<BgmId, engine::AudioClipPtr> _dictBgmIdToAudio;
  bool bgmChosen = false;
  bool appPaused = false;
  bool adCovering = false; // a full-screen ad shows: the music waits under it
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik
