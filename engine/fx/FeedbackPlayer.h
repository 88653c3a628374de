#pragma once
// FeedbackPlayer: a component holding an authored sequence of feedback steps
// (visual effect, vibration, sound) and playing it at a world position with an
// intensity. Steps due at once run inside PlayFeedbacks; delayed ones run from
// the player's Update. Playing again while a sequence runs starts a second one
// alongside it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/FeedbackStep.h"

namespace engine {

class AudioSource;

class FeedbackPlayer : public Component {
public:
  /// The authored sequence, in any order (each step has its own delay).
  std::vector<FeedbackStep> steps;

  /// Appends a step; returns the player so steps can be chained.
  FeedbackPlayer& Add(FeedbackStep step);
  /// Plays the sequence at `position` (world) scaled by `intensity` (1 = as authored; 0 or less
  /// plays nothing).
  void PlayFeedbacks(Vec3 position, float intensity = 1.0f);
  /// Plays at this object's position with intensity 1.
  void PlayFeedbacks();
  /// Drops the steps not yet run, settles running punches back and stops the rumble.
  void StopFeedbacks();
  /// A sequence still has steps to run or a punch in progress.
  bool isPlaying() const { return !pending_.empty() || !punches_.empty(); }

  void Update() override;
  void OnDisable() override;

private:
  struct Pending {
    FeedbackStep step; // a copy: editing `steps` while a sequence runs cannot dangle
    float due;
    Vec3 position;
    float intensity;
  };
  struct Punch {
    Ref<Transform> target;
    Vec3 baseScale;
    float amount;
    float duration;
    float age;
  };
  void Run(const FeedbackStep& step, Vec3 position, float intensity);
  void SpawnBurst(const FeedbackStep& step, Vec3 position, float intensity);
  void SettleAll();
  void StartPunch(const FeedbackStep& step, float intensity);
  void AdvancePunches(float dt);
  AudioSource* soundSource();

  std::vector<Pending> pending_;
  std::vector<Punch> punches_;
  float clock_ = 0;
  Ref<AudioSource> sound_;
};

} // namespace engine
