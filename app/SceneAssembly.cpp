/*
 * Builds the playable scene from separately made parts and offers two entry points that steer an
 * already built game. Assembly runs inside one build scope: layers come first, then the world, the
 * title's demo stack, the screens and the feedback objects, with references filled in between. The
 * country and daily functions work later, through a published message and the map piece manager.
 */
#include "app/SceneAssembly.h"

#include <cstdio>

#include "game/DailyMap.h"
#include "game/MapPieceManager.h"
#include "ui/SharePicture.h"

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
#include "game/TitleDemoStack.h"
#include "ui/dialogs/CountrySelectPopup.h"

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
  // A failed world build ends assembly here, before any screen exists; `error` was handed down to
  // carry the reason.
  auto world = BuildGameWorld(scene, wc, error);
  if (!world) return std::nullopt;
  // The title's demo stack stands where the ground will be and goes away with the title.
  TitleDemoStack* demo =
      TitleDemoStack::Build(scene, &world->root->transform(), wc.assetsRoot, world->groundManager);
  world->title->titleObjects.push_back(&demo->gameObject());
  // `gs` gets its own copy of the world struct, yet the demo added above still counts, because the
  // title state is reached through a pointer both copies share.
  GameScene gs{*world, UI::BuildScreens(scene)};
  ConnectScreens(gs.world, gs.screens);
  if (gs.screens.sharePicture) {
    gs.screens.sharePicture->folder = runtime.dataDir() + "/pictures";
    gs.screens.sharePicture->groundManager = gs.world.groundManager;
  }
  gs.feedback = FeedbackObjects::Build(scene);

  // Every press the UI does not take lands on the playing field.
  engine::PointerInput::SetWorldPicker(MakePlayAreaPicker(gs.world));
  RegisterDebugOptions(gs);
  return gs;
}

// The object lists are appended to, so entries already there, such as the demo stack, stay in
// front, and a second call would add every screen object twice.
void ConnectScreens(GameWorld& world, const UI::Screens& screens) {
  world.spawn->uiInplay = screens.uiInplay;
  world.gameOver->uiInplay = screens.uiInplay;
  world.gameOver->uiResult = screens.uiResult;
  for (auto& o : screens.titleObjects) world.title->titleObjects.push_back(o);
  for (auto& o : screens.inGameObjects) world.title->inGameObjects.push_back(o);
  world.collectionManager->_uiCollectionProgress = screens.collectionProgress;
}

void SelectCountry(const std::string& country) {
  // A name that matches no country selects USA instead of failing.
  const Constants::Country c = CountryFromName(country).value_or(Constants::Country::USA);
  CountrySelectPopup::OnClosedMessage::Instance(c).PublishGlobal();
}

void StartDaily(GameScene& game, int64_t day) {
  const DailyMap map = DailyMap::ForDay(day);
  MapPieceManager* pieces = game.world.mapPieceManager;
  if (!pieces) return;
  pieces->StartDaily(map);
  std::string line = "daily " + DailyMap::DateText(day) +
                     " country=" + std::string(EnumName(map.country)) + " regions=";
  // Only the map's own country adds keys; without a match the line ends after "regions=". Keys can
  // repeat: 30 draws from a list of 5 must.
  for (const CountryModel& model : pieces->CountryModels()) {
    if (model.Country != map.country) continue;
    DailyMap::Draw draw = map.Draws();
    const int n = static_cast<int>(model.StateSettingList.size());
    for (int i = 0; i < 30; ++i)
      line += (i ? "," : "") + model.StateSettingList[size_t(draw.Next(n))].Prefab;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

} // namespace Zavik::App
