#include "app/SceneAssembly.h"

#include "app/DebugOptions.h"

#include "collection/MapPieceCollectionManager.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/render/AssetPaths.h"
#include "game/BootLoader.h"
#include "game/GameStateGameOver.h"
#include "game/GameStateSpawn.h"
#include "game/GameStateTitle.h"
#include "ui/CountrySelectPopup.h"

namespace Zavik::App {

std::optional<GameScene> AssembleScene(engine::Runtime& runtime, std::string* error) {
  BootLoader::BeforeSceneLoad();
  engine::Scene& scene = runtime.scene();
  // One outer scope: every creation step runs after the whole scene, references included, is
  // in place.
  engine::Scene::BuildScope scope(scene);
  DefineGameLayers();
  WorldConfig wc;
  wc.assetsRoot = engine::AssetPaths::Root();
  auto world = BuildGameWorld(scene, wc, error);
  if (!world) return std::nullopt;
  GameScene gs{*world, UI::BuildScreens(scene)};

  gs.world.spawn->uiInplay = gs.screens.uiInplay;
  gs.world.gameOver->uiInplay = gs.screens.uiInplay;
  gs.world.gameOver->uiResult = gs.screens.uiResult;
  for (auto& o : gs.screens.titleObjects) gs.world.title->titleObjects.push_back(o);
  for (auto& o : gs.screens.inGameObjects) gs.world.title->inGameObjects.push_back(o);
  gs.world.collectionManager->_uiCollectionProgress = gs.screens.collectionProgress;

  // Every press the UI does not take lands on the playing field.
  engine::PointerInput::SetWorldPicker(MakePlayAreaPicker(gs.world));
  RegisterDebugOptions(gs);
  return gs;
}

void SelectCountry(const std::string& country) {
  Constants::Country c = country == "Japan"   ? Constants::Country::Japan
                         : country == "China" ? Constants::Country::China
                                              : Constants::Country::USA;
  CountrySelectPopup::OnClosedMessage::Instance(c).PublishGlobal();
}

} // namespace Zavik::App
