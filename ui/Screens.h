#pragma once
// BuildScreens: assembles the game's screens under one canvas — the title,
// the footer menu, the in-play display and the result screen — wires their
// scene references, and registers the dialogs they open. The caller connects
// what it returns to the game (the title state's object lists, the states'
// screen references, the collection manager's progress button).
//
//   engine::Scene::BuildScope scope(scene);
//   UI::Screens screens = UI::BuildScreens(scene);
//   gameOverState->uiResult = screens.uiResult;

#include <string>
#include <vector>

#include "collection/UiCollectionProgress.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "shop/ShopButton.h"
#include "shop/ShopDataManager.h"
#include "ui/AdScreens.h"
#include "ui/FooterMenu.h"
#include "ui/SharePicture.h"
#include "ui/UITitle.h"
#include "ui/UiCoinCount.h"
#include "ui/UiInplay.h"
#include "ui/UiManager.h"
#include "ui/UiResult.h"
#include "ui/dialogs/SaveProblemNotice.h"

namespace Zavik::UI {

struct ScreensConfig {
  /// Number of coins that burst and fly to the counter on the result screen.
  int flyingCoinCount = 8;
  /// sortingOrder of the screens' canvas (popups draw above every canvas anyway).
  int sortingOrder = 0;
  /// The folder of shop.json and grounds.json; empty: the assets folder in use.
  std::string assetsRoot;
};

/// What the scene's assembly connects.
struct Screens {
  /// The title logo's line height at the reference resolution (1080x1920); the runtime gives
  /// its text a face of that size on the screen, so that it is drawn sharp, not enlarged.
  static constexpr float LOGO_FONT_SIZE = 250.0f;

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<UiManager> uiManager;
  engine::Ref<UITitle> uiTitle;
  engine::Ref<FooterMenu> footerMenu;
  engine::Ref<UiInplay> uiInplay;
  engine::Ref<UiResult> uiResult;
  /// For MapPieceCollectionManager::_uiCollectionProgress.
  engine::Ref<UiCollectionProgress> collectionProgress;
  /// The coin counters of the title and of the result screen.
  engine::Ref<UiCoinCount> titleCoinCount;
  engine::Ref<UiCoinCount> resultCoinCount;
  /// The buttons, for the bot and the tests that press them.
  engine::Ref<engine::Button> startButton;
  /// The result screen's Share button and the picture card maker behind it.
  engine::Ref<engine::Button> shareButton;
  engine::Ref<SharePicture> sharePicture;
  /// The title's "Today's map" button.
  engine::Ref<engine::Button> dailyButton;
  engine::Ref<engine::Button> rotateButton;
  engine::Ref<engine::Button> settingButton;
  engine::Ref<engine::Button> shopButton;
  /// The shop button's component (its badge) and the shop's catalogue and purchases.
  engine::Ref<ShopButton> shop;
  engine::Ref<ShopDataManager> shopDataManager;
  engine::Ref<engine::Button> collectionButton;
  engine::Ref<engine::Button> countryButton;
  /// The once-per-session banner that says progress cannot be saved right now.
  engine::Ref<SaveProblemNotice> saveProblemNotice;
  /// The interstitial, the banner and the rating dialog of the local services.
  engine::Ref<AdScreens> adScreens;
  /// For GameStateTitle: the title view and the footer hide with their own animations, so
  /// nothing of the screens needs switching off or on by the title state; the lists are empty
  /// and the assembly may add objects of its own (the title demo).
  std::vector<engine::Ref<engine::GameObject>> titleObjects;
  std::vector<engine::Ref<engine::GameObject>> inGameObjects;
};

/// Builds the screens under a new canvas, inside a BuildScope of its own, and registers the
/// "SettingPopup", "CommonPopup", "CountrySelectPopup", "NoticePopup", "MapPieceCollectionPopup",
/// "ShopPopup" and "Toaster" templates.
Screens BuildScreens(engine::Scene& scene, const ScreensConfig& config = {});

} // namespace Zavik::UI
