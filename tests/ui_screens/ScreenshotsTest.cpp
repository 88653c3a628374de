// Pictures of the screens for a person to look at: runs only when
// ZAVIK_SCREEN_SHOTS names a folder, rendering offscreen at 1080x1920.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "collection/MapPieceCollectionManager.h"
#include "data/CoinRepository.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/l10n/Localization.h"
#include "engine/task/Task.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPieceManager.h"
#include "game/ScoreManager.h"
#include "ui/Screens.h"

namespace {

using namespace Zavik;

TEST(ScreenShots, TitleInplayResult) {
  const char* dir = std::getenv("ZAVIK_SCREEN_SHOTS");
  if (!dir) GTEST_SKIP() << "set ZAVIK_SCREEN_SHOTS to a folder to write the pictures";
  const std::string out = dir;
  engine::RuntimeOptions options;
  options.mode = engine::GraphicsMode::Offscreen;
  options.dataDir = out + "/data";
  options.assetsDir = ZAVIK_SOURCE_DIR "/assets";
  options.lang = std::getenv("ZAVIK_SHOT_LANG") ? std::getenv("ZAVIK_SHOT_LANG") : "en";
  auto rt = engine::Runtime::Create(options);
  ASSERT_TRUE(rt);
  engine::Scene& scene = rt->scene();
  CoinRepository().SetCoin(120);
  UI::Screens screens;
  GameProgress* progress = nullptr;
  {
    engine::Scene::BuildScope scope(scene);
    engine::GameObject* gc = scene.CreateGameObject("GameController");
    gc->SetTag("GameController");
    progress = gc->AddComponent<GameProgress>();
    gc->AddComponent<GameManager>()->progress = progress;
    auto* pieces = gc->AddComponent<MapPieceManager>();
    CountryModel japan;
    japan.Country = Constants::Country::Japan;
    for (int i = 0; i < 47; ++i)
      japan.StateSettingList.push_back({Constants::Country::Japan, "R", i, ""});
    pieces->countrySettings = {japan};
    auto* collection = gc->AddComponent<MapPieceCollectionManager>();
    pieces->collectionManager = collection;
    gc->AddComponent<ScoreManager>();
    screens = UI::BuildScreens(scene);
    collection->_uiCollectionProgress = screens.collectionProgress;
  }
  rt->Run(2);
  if (auto* p = MapPieceManager::I()) p->SetCurrentCountry(Constants::Country::Japan);
  rt->Run(60);
  EXPECT_TRUE(rt->SaveScreenshot(out + "/title.png"));

  screens.uiTitle->view->Hide();
  screens.footerMenu->view->Hide();
  screens.uiInplay->Show();
  progress->CountScore().SetValue(12);
  rt->Run(30);
  MapPieceCollectionManager::OnIncrementCount::Instance(13, 47).PublishGlobal();
  rt->Run(40);
  EXPECT_TRUE(rt->SaveScreenshot(out + "/inplay.png"));

  screens.uiInplay->Hide();
  User::SetBestScore(Constants::Country::Japan, 15);
  engine::StartTask("result", [&]() -> engine::Task<void> {
    co_await screens.uiResult->ShowScore(12);
    co_await screens.uiResult->ShowCoin(12);
  });
  rt->Run(static_cast<int>(60 * 3.6));
  EXPECT_TRUE(rt->SaveScreenshot(out + "/result_flight.png"));
  rt->Run(60 * 2);
  EXPECT_TRUE(rt->SaveScreenshot(out + "/result.png"));
}

} // namespace
