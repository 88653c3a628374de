#include "feedback/SoundManager.h"

#include <algorithm>

#include "ads/IAdSdk.h"
#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "engine/core/ProcessState.h"
#include "game/GameStateGameOver.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"

namespace Zavik {

namespace {
// The tables hold clips, which must not outlive the audio output of the run that loaded them.
const bool kRegistered =
    engine::ProcessState::Register("feedback.SoundManager", [] { SoundManager::ClearTables(); });
} // namespace

void SoundManager::ClearTables() {
  _dictSeIdToAudio.clear();
  _dictBgmIdToAudio.clear();
}

void SoundManager::Awake() {
  Singleton::Awake();
  // The game has one scene for its whole run: the manager lives as long as the program does.
  BuildTables();
}

void SoundManager::BuildTables() {
  _dictSeIdToAudio = {{SeId::Button, _acButtonClick},
                      {SeId::Spawn, _acSpawn},
                      {SeId::Collide, _acCollide},
                      {SeId::GameOver, _acGameOver}};
  _dictBgmIdToAudio = {{BgmId::Title, _bgmTitle}};
}

void SoundManager::Start() {
  LoadSwitches();
  ListenToPlay();
  PlayBgm(BgmId::Title);
}

void SoundManager::LoadSwitches() {
  IsOnMusic.SetValue(SaveDataExtension::LoadInt(SaveDataKeys::KEY_MUSIC, 1) > 0);
  IsOnSound.SetValue(SaveDataExtension::LoadInt(SaveDataKeys::KEY_SOUND, 1) > 0);
  // Stored at once and on every change, as the vibration switch is.
  subscriptions.Add(IsOnMusic.Subscribe([this](const bool& on) {
    SaveDataExtension::SaveInt(SaveDataKeys::KEY_MUSIC, on ? 1 : 0);
    ApplyMusic();
  }));
  subscriptions.Add(IsOnSound.Subscribe(
      [](const bool& on) { SaveDataExtension::SaveInt(SaveDataKeys::KEY_SOUND, on ? 1 : 0); }));
}

void SoundManager::ListenToPlay() {
  subscriptions.Add(MapPiece::OnSpawnEvent::ReceiveGlobal(
      [this](MapPiece::OnSpawnEvent&) { PlaySE(SeId::Spawn); }));
  subscriptions.Add(
      MapPiece::FirstCollisionEvent::ReceiveGlobal([this](MapPiece::FirstCollisionEvent&) {
        // The message says only that it happened; the piece in play is the one that touched down.
        MapPieceManager* pieces = MapPieceManager::I();
        const MapPiece* piece = pieces ? pieces->CurrentPiece() : nullptr;
        PlaySE(SeId::Collide, CollideVolume(piece ? piece->FirstImpactSpeed() : 0.0f));
      }));
  subscriptions.Add(GameStateGameOver::OnEnterGameOver::ReceiveGlobal(
      [this](GameStateGameOver::OnEnterGameOver&) { PlaySE(SeId::GameOver); }));
  subscriptions.Add(
      IAdSdk::OnFullScreenAdMessage::ReceiveGlobal([this](IAdSdk::OnFullScreenAdMessage& m) {
        adCovering = m.Covering();
        ApplyMusic();
      }));
}

void SoundManager::OnDestroy() {
  subscriptions.Dispose();
  // The clips go with the manager that is in use, not at the program's exit, where the audio
  // module's own statics may already be gone. A duplicate leaves them to the manager in use.
  if (I() == this) ClearTables();
}

void SoundManager::PlaySE(SeId id) {
  PlaySE(id, 1.0f);
}

void SoundManager::PlaySE(SeId id, float volume) {
  if (!IsOnSound.Value()) return;
  auto found = _dictSeIdToAudio.find(id);
  engine::AudioClipPtr clip = found != _dictSeIdToAudio.end() ? found->second : nullptr;
  engine::AudioSource* source = AqcuireSeAudioSource();
  if (!source) return;
  source->SetClip(std::move(clip));
  source->SetVolume(SE_VOLUME * std::clamp(volume, 0.0f, 1.0f));
  source->Play();
}

engine::AudioSource* SoundManager::AqcuireSeAudioSource() {
  engine::AudioSource* first = nullptr;
  for (const auto& ref : _seSources) {
    engine::AudioSource* source = ref.get();
    if (!source) continue;
    if (!source->isPlaying()) return source;
    if (!first) first = source;
  }
  return first;
}

float SoundManager::CollideVolume(float impactSpeed) {
  const float t = std::clamp(impactSpeed / COLLIDE_FULL_SPEED, 0.0f, 1.0f);
  return COLLIDE_MIN_VOLUME + (1.0f - COLLIDE_MIN_VOLUME) * t;
}

void SoundManager::PlayBgm(BgmId id) {
  engine::AudioSource* source = _bgmSources.get();
  if (!source) return;
  auto found = _dictBgmIdToAudio.find(id);
  source->Stop();
  source->SetClip(found != _dictBgmIdToAudio.end() ? found->second : nullptr);
  source->loop = true;
  source->SetVolume(BGM_VOLUME);
  bgmChosen = true;
  ApplyMusic();
}

void SoundManager::OnApplicationPause(bool paused) {
  appPaused = paused;
  ApplyMusic();
}

void SoundManager::ApplyMusic() {
  engine::AudioSource* source = _bgmSources.get();
  if (!source || !bgmChosen) return;
  const bool audible = IsOnMusic.Value() && !appPaused && !adCovering;
  if (!audible) {
    // Paused rather than stopped, so the tune goes on where it was when it may sound again.
    source->Pause();
  } else if (source->isPaused()) {
    source->UnPause();
  } else if (!source->isPlaying()) {
    source->Play();
  }
}

} // namespace Zavik
