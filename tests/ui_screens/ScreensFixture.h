#pragma once
// The screens as the game builds them, over a small game world: a game
// manager without states (so presses reach only the screens), the count, a
// one-country catalogue with its collection record and the score keeper, on a
// headless 1080x1920 screen with input and UI installed and an in-memory
// preference store.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "collection/MapPieceCollectionManager.h"
#include "data/CoinRepository.h"
#include "engine/app/Runtime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/AssetPaths.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "game/GameProgress.h"
#include "game/MapPieceManager.h"
#include "game/ScoreManager.h"
#include "tests/support/Driver.h"
#include "tests/support/LoopWith.h"
#include "tests/support/ProcessReset.h"
#include "ui/Screens.h"

namespace screenstest {

using namespace engine;
using namespace Zavik;

class ScreensTest : public ::testing::Test {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override { Build({}); }

  void Build(UI::ScreensConfig config) {
    Screen::Set(1080, 1920);
    PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
    AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
    Localization::SetAssetsDir(ZAVIK_SOURCE_DIR "/assets");
    UiSystem::Install(loop);
    PointerInput::Install(loop);
    CoinRepository().SetCoin(100);
    {
      Scene::BuildScope scope(scene);
      GameObject* gc = scene.CreateGameObject("GameController");
      gc->SetTag("GameController");
      progress = gc->AddComponent<GameProgress>();
      auto* gm = gc->AddComponent<GameManager>();
      gm->progress = progress;
      pieces = gc->AddComponent<MapPieceManager>();
      CountryModel usa;
      usa.Country = Constants::Country::USA;
      for (int i = 0; i < 5; ++i)
        usa.StateSettingList.push_back({Constants::Country::USA, "R", i, ""});
      pieces->countrySettings = {usa};
      collection = gc->AddComponent<MapPieceCollectionManager>();
      pieces->collectionManager = collection;
      gc->AddComponent<ScoreManager>();
      screens = UI::BuildScreens(scene, config);
      collection->_uiCollectionProgress = screens.collectionProgress;
    }
    subs.push_back(UITitle::OnClickStartMessage::ReceiveGlobal(
        [this](UITitle::OnClickStartMessage&) { ++startMessages; }));
    subs.push_back(UI::UiResult::OnClickRestartMessage::ReceiveGlobal(
        [this](UI::UiResult::OnClickRestartMessage&) { ++restartMessages; }));
    Frames(1);
  }

  void TearDown() override {
    for (auto& s : subs) s->Dispose();
  }

  void Frames(int n) { drive.Frames(n); }
  /// Runs frames for `seconds` of main-loop time.
  void Run(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  /// A tap at the centre of `go` on the screen, through the pointer input path.
  void Tap(GameObject& go) { drive.TapWidget(go); }

  // First made, last gone: the state is fresh before the scene exists and again after it.
  TestSupport::ProcessStateScope processState;
  Scene scene;
  TestSupport::LoopWith<&engine::InstallMainLoopSchedulers> loop{scene};
  TestSupport::Driver drive{[this](int n) { loop.RunFixedFrames(n); }};
  UI::Screens screens;
  GameProgress* progress = nullptr;
  MapPieceManager* pieces = nullptr;
  MapPieceCollectionManager* collection = nullptr;
  int startMessages = 0;
  int restartMessages = 0;
  std::vector<DisposablePtr> subs;
};

} // namespace screenstest
