#pragma once
// BuildGameWorld: assembles the gameplay half of the game's one scene — the
// camera rig with the spawn point and spawn zone, the input surface and the
// play area, the game-over volume, the guide line, the ground parent, the
// piece root, and the "GameController" object with the game manager, its
// state machine and seven states and the managers — with every scene
// reference between them filled in.
//
// Layout (world units; ground top at y = 0, a median piece ~1.5 across): the
// camera looks along -z from z = 14 at the rig's y + 4.5, so a 9:16 portrait
// screen shows y -3.6 .. 12.6 at z = 0; pieces spawn at the rig's y + 7.5
// (upper third), the ground sits at 28 % of the height (lower third), and the
// climb keeps the stack's top at least 2 below the spawn point, mid-screen.

#include <optional>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"

namespace engine {
class Scene;
class GameObject;
class Transform;
class Camera;
class BoxCollider;
class FeedbackPlayer;
} // namespace engine

namespace Zavik {

namespace Common {
class StateMachine;
}
class GameManager;
class GameProgress;
class MapPieceManager;
class MapPieceCollectionManager;
class ScoreManager;
class GroundManager;
class AdController;
class GameInput;
class GameOverArea;
class MapPieceFallLine;
class GameStateTitle;
class GameStateStartPlay;
class GameStateSpawn;
class GameStateInput;
class GameStateFall;
class GameStateAdjustCamera;
class GameStateGameOver;

namespace App {

struct WorldConfig {
  /// The assets folder (countries/, grounds.json).
  std::string assetsRoot = "assets";
};

/// What the assembly made; the pointers stay valid as long as their objects (the scene's life).
struct GameWorld {
  engine::GameObject* root = nullptr;
  // The camera rig and what rides on it.
  engine::Transform* cameraGroup = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* spawnPoint = nullptr;
  engine::BoxCollider* spawnZone = nullptr;
  /// The object that must receive the screen's pointer events over the playing field. It is
  /// also the input surface: a collider on "InputHit" (layer Constants::LAYER_INDEX_INPUT_HIT)
  /// that covers the whole view, so either engine::Runtime::SetPointerLayerMask with that
  /// layer's bit or SetWorldPicker(MakePlayAreaPicker(world)) routes touches to it.
  engine::GameObject* playArea = nullptr;
  engine::GameObject* inputSurface = nullptr;
  GameInput* gameInput = nullptr;
  GameOverArea* gameOverArea = nullptr;
  MapPieceFallLine* fallLine = nullptr;
  engine::Transform* groundParent = nullptr;
  engine::Transform* mapPieceRoot = nullptr;
  engine::FeedbackPlayer* spawnFeedbacks = nullptr;
  // The "GameController" object and its components.
  engine::GameObject* gameController = nullptr;
  GameManager* gameManager = nullptr;
  Common::StateMachine* stateMachine = nullptr;
  GameProgress* progress = nullptr;
  MapPieceManager* mapPieceManager = nullptr;
  MapPieceCollectionManager* collectionManager = nullptr;
  ScoreManager* scoreManager = nullptr;
  GroundManager* groundManager = nullptr;
  AdController* adController = nullptr;
  GameStateTitle* title = nullptr;
  GameStateStartPlay* startPlay = nullptr;
  GameStateSpawn* spawn = nullptr;
  GameStateInput* input = nullptr;
  GameStateFall* fall = nullptr;
  GameStateAdjustCamera* adjustCamera = nullptr;
  GameStateGameOver* gameOver = nullptr;
};

/// Names the game's layers ("MapPiece", "InputHit", "SpawnZone") and keeps the input surface and
/// the spawn zone out of every collision. Idempotent.
void DefineGameLayers();

/// Builds the gameplay objects into `scene` inside a Scene::BuildScope. To connect the screens
/// (ConnectScreens in app/SceneAssembly.h) before any creation step runs, call this inside an
/// outer BuildScope of your own and connect them before it ends. Nothing (and the reason in
/// `error`) when the content cannot be read.
std::optional<GameWorld> BuildGameWorld(engine::Scene& scene, const WorldConfig& config,
                                        std::string* error = nullptr);

/// A world picker for engine::PointerInput::SetWorldPicker: the whole screen below the UI is the
/// play area, so every press the UI does not take goes to `world.playArea`.
engine::PointerInput::Picker MakePlayAreaPicker(const GameWorld& world);

} // namespace App
} // namespace Zavik
