#pragma once
// FeedbackObjects: builds the "Feedback" object that carries the sound and
// vibration managers, with the sound manager's sources and clips (from
// assets/sounds/) and the vibration patterns filled in.

namespace engine {
class Scene;
class Transform;
} // namespace engine

namespace Zavik {

class SoundManager;
class VibrationManager;

struct FeedbackObjects {
  /// Number of sources the effects share: a spawn, a touch-down, a game over and a click can
  /// all sound together.
  static constexpr int SE_SOURCE_COUNT = 4;

  SoundManager* sound = nullptr;
  VibrationManager* vibration = nullptr;

  /// Builds the object under `parent` (root when null). Call it inside a Scene::BuildScope with
  /// the rest of the scene; the managers wake with it.
  static FeedbackObjects Build(engine::Scene& scene, engine::Transform* parent = nullptr);
};

} // namespace Zavik
