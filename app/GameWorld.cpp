#include "app/GameWorld.h"

#include "ads/AdController.h"
#include "collection/MapPieceCollectionManager.h"
#include "common/StateMachine.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/CameraFraming.h"
#include "game/CountryCatalogue.h"
#include "game/GameInput.h"
#include "game/GameManager.h"
#include "game/GameOverArea.h"
#include "game/GameProgress.h"
#include "game/GameStateAdjustCamera.h"
#include "game/GameStateFall.h"
#include "game/GameStateGameOver.h"
#include "game/GameStateInput.h"
#include "game/GameStateSpawn.h"
#include "game/GameStateStartPlay.h"
#include "game/GameStateTitle.h"
#include "game/GroundCatalogue.h"
#include "game/GroundManager.h"
#include "game/MapPieceFallLine.h"
#include "game/MapPieceManager.h"
#include "game/ScoreManager.h"

namespace Zavik::App {

namespace {
// Rig-relative placement (see the header's layout note).
constexpr engine::Vec3 kCameraLocal{0, 4.5f, 14.0f};
constexpr float kCameraFov = 60.0f;
constexpr engine::Vec3 kSpawnLocal{0, 7.5f, 0};
// The zone reaches 2 below the spawn point: the stack's top is kept that far under new pieces.
constexpr engine::Vec3 kSpawnZoneSize{14.0f, 4.0f, 2.0f};
constexpr engine::Vec3 kInputSurfaceLocal{0, 4.5f, 0};
constexpr engine::Vec3 kInputSurfaceSize{200.0f, 120.0f, 0.02f};
// Far below the ground and far wider than any throw: whatever leaves the stack ends here.
constexpr engine::Vec3 kGameOverCenter{0, -6.0f, 0};
constexpr engine::Vec3 kGameOverSize{400.0f, 6.0f, 40.0f};
constexpr int kFallLineSegments = 3;
constexpr float kFallLineWidth = 0.045f;

// A thin box from z = 0 to z = 1, so a segment scaled to its spacing starts at its own origin.
std::shared_ptr<engine::Mesh> SegmentMesh() {
  std::vector<float> p, n;
  std::vector<uint32_t> idx;
  auto quad = [&](engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 nn) {
    const auto base = static_cast<uint32_t>(p.size() / 3);
    for (engine::Vec3 v : {a, b, c, d}) {
      p.insert(p.end(), {v.x, v.y, v.z});
      n.insert(n.end(), {nn.x, nn.y, nn.z});
    }
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  const float h = 0.5f;
  quad({-h, -h, 0}, {h, -h, 0}, {h, -h, 1}, {-h, -h, 1}, {0, -1, 0});
  quad({-h, h, 1}, {h, h, 1}, {h, h, 0}, {-h, h, 0}, {0, 1, 0});
  quad({-h, -h, 1}, {h, -h, 1}, {h, h, 1}, {-h, h, 1}, {0, 0, 1});
  quad({h, -h, 0}, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {0, 0, -1});
  quad({h, -h, 1}, {h, -h, 0}, {h, h, 0}, {h, h, 1}, {1, 0, 0});
  quad({-h, -h, 0}, {-h, -h, 1}, {-h, h, 1}, {-h, h, 0}, {-1, 0, 0});
  return engine::Mesh::FromArrays(std::move(p), std::move(n), std::move(idx));
}

MapPieceFallLine* BuildFallLine(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* line = scene.CreateGameObject("MapPieceFallLine", parent);
  // Local +z points down the world's y axis: the segments hang below the piece.
  line->transform().SetLocalEulerAngles({90, 0, 0});
  auto mesh = SegmentMesh();
  engine::Material material;
  // Opaque, so the stack and the ground hide it where it passes behind them.
  material.color = engine::Color::Hex(0xF4F8FC);
  material.unlit = true;
  for (int i = 0; i < kFallLineSegments; ++i) {
    engine::GameObject* seg =
        scene.CreateGameObject("Segment" + std::to_string(i), &line->transform());
    seg->transform().SetLocalScale(
        {kFallLineWidth, kFallLineWidth, MapPieceFallLine::SEGMENT_SPACING});
    auto* r = seg->AddComponent<engine::MeshRenderer>(mesh, material);
    r->castShadows = false;
    r->receiveShadows = false;
  }
  auto* fallLine = line->AddComponent<MapPieceFallLine>();
  fallLine->Reset();
  return fallLine;
}

// The camera rig and what rides on it: the camera, the spawn point and the spawn zone.
void BuildCameraRig(engine::Scene& scene, GameWorld& w) {
  w.cameraGroup = &scene.CreateGameObject("CameraGroup", &w.root->transform())->transform();
  engine::GameObject* cam = scene.CreateGameObject("Main Camera", w.cameraGroup);
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition(kCameraLocal);
  w.camera = cam->AddComponent<engine::Camera>();
  w.camera->fieldOfView = kCameraFov;
  auto* framing = cam->AddComponent<CameraFraming>();
  framing->camera = w.camera;
  framing->minFieldOfView = kCameraFov;
  w.spawnPoint = &scene.CreateGameObject("SpawnPoint", w.cameraGroup)->transform();
  w.spawnPoint->SetLocalPosition(kSpawnLocal);
  engine::GameObject* zone = scene.CreateGameObject("SpawnZone", w.cameraGroup);
  zone->SetLayer(Constants::LAYER_INDEX_SPAWN_ZONE);
  zone->transform().SetLocalPosition(kSpawnLocal);
  w.spawnZone = zone->AddComponent<engine::BoxCollider>();
  w.spawnZone->SetSize(kSpawnZoneSize);
  w.spawnZone->SetIsTrigger(true);
}

// The playing field: the touch surface on the rig, the game-over volume, the guide line, the
// parents of the ground and of the pieces, and the spawn effects.
void BuildPlayArea(engine::Scene& scene, GameWorld& w) {
  engine::Transform* root = &w.root->transform();
  // The play area is the input surface itself: an invisible collider on "InputHit" riding on
  // the rig and covering far more than the view, so a camera ray through any screen point hits
  // it — for the touch casts and for the runtime's world picker alike.
  w.playArea = scene.CreateGameObject("PlayArea", w.cameraGroup);
  w.playArea->SetLayer(Constants::LAYER_INDEX_INPUT_HIT);
  w.playArea->transform().SetLocalPosition(kInputSurfaceLocal);
  auto* surface = w.playArea->AddComponent<engine::BoxCollider>();
  surface->SetSize(kInputSurfaceSize);
  w.inputSurface = w.playArea;
  w.gameInput = w.playArea->AddComponent<GameInput>();
  w.gameInput->gameCamera = w.camera;

  engine::GameObject* over = scene.CreateGameObject("GameOverArea", root);
  over->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
  over->transform().SetPosition(kGameOverCenter);
  auto* overBox = over->AddComponent<engine::BoxCollider>();
  overBox->SetSize(kGameOverSize);
  overBox->SetIsTrigger(true);
  w.gameOverArea = over->AddComponent<GameOverArea>();

  w.fallLine = BuildFallLine(scene, root);
  w.groundParent = &scene.CreateGameObject("GroundParent", root)->transform();
  w.mapPieceRoot = &scene.CreateGameObject("MapPieceRoot", root)->transform();

  engine::GameObject* feedback = scene.CreateGameObject("SpawnFeedbacks", root);
  w.spawnFeedbacks = feedback->AddComponent<engine::FeedbackPlayer>();
  // Warm gold with a little more of it: white sparks vanished against the pale sky.
  auto sparkle = engine::FeedbackStep::Burst(14, 2.4f, 0.45f, engine::Color::Hex(0xFFB81C));
  sparkle.gravity = 1.0f;
  sparkle.size = 0.13f;
  w.spawnFeedbacks->Add(sparkle);
}

// The "GameController" object: the managers first, then the manager of the game, its machine
// and its states, with the references between them and to the rig and the field. The
// catalogue and the ground names are the caller's to fill in.
void BuildGameController(engine::Scene& scene, GameWorld& w) {
  w.gameController = scene.CreateGameObject("GameController", &w.root->transform());
  w.gameController->SetTag("GameController");
  engine::GameObject& gc = *w.gameController;
  w.progress = gc.AddComponent<GameProgress>();
  w.mapPieceManager = gc.AddComponent<MapPieceManager>();
  w.collectionManager = gc.AddComponent<MapPieceCollectionManager>();
  w.scoreManager = gc.AddComponent<ScoreManager>();
  w.groundManager = gc.AddComponent<GroundManager>();
  w.adController = gc.AddComponent<AdController>();
  w.stateMachine = gc.AddComponent<Common::StateMachine>();
  w.gameManager = gc.AddComponent<GameManager>();
  w.title = gc.AddComponent<GameStateTitle>();
  w.startPlay = gc.AddComponent<GameStateStartPlay>();
  w.spawn = gc.AddComponent<GameStateSpawn>();
  w.input = gc.AddComponent<GameStateInput>();
  w.fall = gc.AddComponent<GameStateFall>();
  w.adjustCamera = gc.AddComponent<GameStateAdjustCamera>();
  w.gameOver = gc.AddComponent<GameStateGameOver>();

  w.mapPieceManager->mapPieceTextPrefab = CountryCatalogue::MAP_PIECE_TEXT_PREFAB;
  w.mapPieceManager->mapPieceRoot = w.mapPieceRoot;
  w.mapPieceManager->collectionManager = w.collectionManager;
  w.groundManager->groundParent = w.groundParent;
  w.gameManager->stateMachine = w.stateMachine;
  w.gameManager->progress = w.progress;
  w.gameManager->cameraGroup = w.cameraGroup;
  w.startPlay->groundManager = w.groundManager;
  w.spawn->spawnTransform = w.spawnPoint;
  w.spawn->spawnFeedbacks = w.spawnFeedbacks;
  w.adjustCamera->cameraGroup = w.cameraGroup;
  w.adjustCamera->spawnPosCollider = w.spawnZone;
}
} // namespace

void DefineGameLayers() {
  engine::Layers::Define(Constants::LAYER_INDEX_MAP_PIECE, std::string(Constants::LAYER_MAP_PIECE));
  engine::Layers::Define(Constants::LAYER_INDEX_INPUT_HIT, std::string(Constants::LAYER_INPUT_HIT));
  engine::Layers::Define(Constants::LAYER_INDEX_SPAWN_ZONE,
                         std::string(Constants::LAYER_SPAWN_ZONE));
  // The input surface is only for touch rays, and the spawn zone only for the camera climb's
  // box test: nothing may ever rest on them or trigger on them. Kept out of every pair, the zone
  // riding on the climbing rig also costs nothing and wakes nothing of the stack it overlaps.
  for (int i = 0; i < engine::Layers::kCount; ++i) {
    engine::Physics::IgnoreLayerCollision(Constants::LAYER_INDEX_INPUT_HIT, i, true);
    engine::Physics::IgnoreLayerCollision(Constants::LAYER_INDEX_SPAWN_ZONE, i, true);
  }
}

std::optional<GameWorld> BuildGameWorld(engine::Scene& scene, const WorldConfig& config,
                                        std::string* error) {
  auto countries = CountryCatalogue::Load(config.assetsRoot, error);
  if (!countries) return std::nullopt;
  auto grounds = GroundCatalogue::Load(config.assetsRoot, error);
  if (!grounds) return std::nullopt;

  DefineGameLayers();
  CountryCatalogue::RegisterTemplates(scene, *countries);
  std::vector<std::string> groundNames = GroundCatalogue::RegisterTemplates(scene, *grounds);

  engine::Scene::BuildScope scope(scene);
  GameWorld w;
  w.root = scene.CreateGameObject("GameWorld");
  BuildCameraRig(scene, w);
  BuildPlayArea(scene, w);
  BuildGameController(scene, w);
  w.mapPieceManager->assetsRoot = config.assetsRoot;
  for (auto& e : *countries) {
    if (e.shapesArriving) w.mapPieceManager->AwaitShapes(e.model.Country);
    w.mapPieceManager->countrySettings.push_back(std::move(e.model));
  }
  w.groundManager->groundPrefabs = std::move(groundNames);
  for (const GroundCatalogue::GroundSpec& g : *grounds)
    w.groundManager->groundFootprints[g.name] = {g.width, g.depth};
  // The view follows the equipped ground's width, and the labels' smallest letters the view.
  if (auto* framing = w.camera->GetComponent<CameraFraming>()) {
    framing->grounds = w.groundManager;
    w.mapPieceManager->cameraFraming = framing;
  }
  return w;
}

engine::PointerInput::Picker MakePlayAreaPicker(const GameWorld& world) {
  engine::Ref<engine::GameObject> area = world.playArea;
  return [area](engine::Vec2) -> engine::GameObject* {
    engine::GameObject* o = area.get();
    return o && o->activeInHierarchy() ? o : nullptr;
  };
}

} // namespace Zavik::App
