/*
 * Assembles the object that carries both managers, hangs child objects with audio sources and
 * feedback players under it, and hands these over through the managers' public fields. Build opens
 * the scope first, adds the managers, then fills them; the managers do the playing later, in
 * answer to game events.
 */
#include "feedback/FeedbackObjects.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/render/AssetPaths.h"
#include "feedback/SoundManager.h"
#include "feedback/VibrationManager.h"

namespace Zavik {

namespace {

engine::AudioClipPtr
Clip(const char* name,
     engine::AudioClip::LoadType type = engine::AudioClip::LoadType::DecompressOnLoad) {
  // `name` is relative to the sounds folder: "spawn.ogg" resolves as "sounds/spawn.ogg".
  return engine::AudioClip::Load(engine::AssetPaths::Resolve(std::string("sounds/") + name), type);
}

engine::AudioSource* Source(engine::Scene& scene, engine::Transform& parent, std::string name) {
  return scene.CreateGameObject(std::move(name), &parent)->AddComponent<engine::AudioSource>();
}

void BuildSound(engine::Scene& scene, engine::GameObject& root, SoundManager& sound) {
  // Order matters when all are busy: AqcuireSeAudioSource returns the first free source, else the
  // first in the list, so a fifth overlapping effect cuts off SeSource0.
  for (int i = 0; i < FeedbackObjects::SE_SOURCE_COUNT; ++i)
    sound._seSources.push_back(Source(scene, root.transform(), "SeSource" + std::to_string(i)));
  sound._bgmSources = Source(scene, root.transform(), "BgmSource");
  sound._acButtonClick = Clip("button.ogg");
  sound._acSpawn = Clip("spawn.ogg");
  sound._acCollide = Clip("collide.ogg");
  sound._acGameOver = Clip("gameover.ogg");
  // Music is long: read while it plays rather than decoded whole.
  sound._bgmTitle = Clip("title_bgm.ogg", engine::AudioClip::LoadType::Streaming);
}

engine::FeedbackPlayer* Player(engine::Scene& scene, engine::Transform& parent, std::string name) {
  return scene.CreateGameObject(std::move(name), &parent)->AddComponent<engine::FeedbackPlayer>();
}

// A spawn is a light tick; a touch-down a firm knock with a softer rebound, like the piece
// settling.
void BuildVibration(engine::Scene& scene, engine::GameObject& root, VibrationManager& vibration) {
  engine::FeedbackPlayer* spawn = Player(scene, root.transform(), "SpawnVibration");
  spawn->Add(engine::FeedbackStep::Vibrate(0.025f, 0.35f));
  engine::FeedbackPlayer* land = Player(scene, root.transform(), "LandVibration");
  // Both steps go into one player, so a single PlayFeedbacks call runs the knock and its rebound.
  land->Add(engine::FeedbackStep::Vibrate(0.05f, 0.85f))
      .Add(engine::FeedbackStep::Vibrate(0.03f, 0.4f, 0.08f));
  vibration.spawnFeedbacks = spawn;
  vibration.landFeedbacks = land;
}

} // namespace

FeedbackObjects FeedbackObjects::Build(engine::Scene& scene, engine::Transform* parent) {
  // SoundManager::Awake copies the clip pointers into its tables, so the clips must be set before
  // this scope lets the managers wake; a clip assigned afterwards would not reach PlaySE.
  engine::Scene::BuildScope scope(scene);
  engine::GameObject* root = scene.CreateGameObject("Feedback", parent);
  FeedbackObjects made;
  made.sound = root->AddComponent<SoundManager>();
  made.vibration = root->AddComponent<VibrationManager>();
  BuildSound(scene, *root, *made.sound);
  BuildVibration(scene, *root, *made.vibration);
  return made;
}

} // namespace Zavik
