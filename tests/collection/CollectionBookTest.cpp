// The collection book as the footer opens it: a fresh book per press, filled
// for the country selected at that moment, with one cell per region that
// shows the region's picture once collected, the question mark until then,
// and the region's name in every case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/MapPieceCollectionManager.h"
#include "collection/MapPieceCollectionPopup.h"
#include "collection/UiCollectionProgress.h"
#include "data/UserRepository.h"
#include "engine/app/Runtime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/AssetPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "game/ScreenMessages.h"
#include "tests/support/Driver.h"
#include "tests/support/LoopWith.h"
#include "tests/support/ProcessReset.h"
#include "ui/CollectionTemplates.h"
#include "ui/dialogs/UiFactory.h"

namespace {

using namespace engine;
using namespace Zavik;

// Each key's position serves as both its region id and its picture's file number: the third key
// gets id 2 and a path ending in "/2.png". Tests can therefore compare a cell's StateID with its
// index.
CountryModel Country(Constants::Country c, const std::vector<std::string>& keys) {
  CountryModel m;
  m.Country = c;
  m.Icon = "images/flags/" + std::string(EnumName(c)) + ".png";
  for (int i = 0; i < static_cast<int>(keys.size()); ++i)
    m.StateSettingList.push_back(
        {c, keys[static_cast<size_t>(i)], i,
         "images/regions/" + std::string(EnumName(c)) + "/" + std::to_string(i) + ".png"});
  return m;
}

class CollectionBookTest : public ::testing::Test {
protected:
  // The in-memory store, asset folder and language are set before the user is loaded and before
  // any component exists, so what follows reads this test's state.
  void SetUp() override {
    Screen::Set(1080, 1920);
    PlayerPrefs::SetStore(std::make_shared<MemoryPreferenceStore>());
    AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets");
    Localization::SetAssetsDir(ZAVIK_SOURCE_DIR "/assets");
    Localization::SetLanguage("en");
    UiSystem::Install(loop);
    PointerInput::Install(loop);
    UI::RegisterCollectionTemplates();
    UserRepository().LoadUser(); // the game manager's start-up does this in the game
    {
      // Creation steps of components added here wait until the scope ends. That leaves time to
      // fill countrySettings and link the manager, button and progress to each other before those
      // steps run; without the scope they would meet unset fields.
      Scene::BuildScope scope(scene);
      GameObject* gc = scene.CreateGameObject("GameController");
      pieces = gc->AddComponent<MapPieceManager>();
      // The two countries differ in size, so a count of "0/4" or "0/3" also tells which one is
      // selected. The tests rely on USA, the first entry, being current at the start.
      pieces->countrySettings = {
          Country(Constants::Country::USA, {"Alabama", "Alaska", "Arizona", "Arkansas"}),
          Country(Constants::Country::Japan, {"Hokkaido", "Aomori", "Iwate"})};
      collection = gc->AddComponent<MapPieceCollectionManager>();
      pieces->collectionManager = collection;

      GameObject* canvas = scene.CreateGameObject("Canvas");
      canvas->AddComponent<Canvas>();
      GetRectTransform(*canvas);
      button = UI::UiFactory::Button(scene, &canvas->transform(), "CollectionButton",
                                     {{0.5f, 0}, {0, 130}, {230, 160}}, {0.5f, 0.4f, 0.9f, 1}, 44);
      progress = button->gameObject().AddComponent<UiCollectionProgress>();
      progress->_button = button;
      collection->_uiCollectionProgress = progress;
    }
    drive.Frames(1);
  }

  /// Presses the button and returns the book it opened (nullptr when none or several are open).
  MapPieceCollectionPopup* Open() {
    // The popup list is read right after the tap, before the thirty frames, so the button has to
    // open the book within the tap itself. The size is tested first because open[0] is valid only
    // when there is exactly one popup.
    drive.TapWidget(button->gameObject());
    std::vector<Popup*> open = PopupManager::VisiblePopups();
    if (open.size() != 1 || open[0]->templateName() != MapPieceCollectionPopup::TEMPLATE)
      return nullptr;
    drive.Frames(30);
    return open[0]->GetComponent<MapPieceCollectionPopup>();
  }
  // The book is destroyed by the time this returns, so the caller's reference and any cell
  // pointers taken from it must not be used afterwards.
  void Close(MapPieceCollectionPopup& book) {
    drive.TapWidget(book.buttonClose->gameObject());
    drive.Frames(30);
  }

  // Members are destroyed in reverse order, so the declaration order matters: the loop goes before
  // the scene it was built on, and the process state scope outlives them both.
  TestSupport::ProcessStateScope processState;
  Scene scene;
  TestSupport::LoopWith<&engine::InstallMainLoopSchedulers> loop{scene};
  TestSupport::Driver drive{[this](int n) { loop.RunFixedFrames(n); }};
  // These point at components owned by the scene. They are null until SetUp fills them and are
  // never deleted here.
  MapPieceManager* pieces = nullptr;
  MapPieceCollectionManager* collection = nullptr;
  UiCollectionProgress* progress = nullptr;
  Button* button = nullptr;
};

TEST_F(CollectionBookTest, NothingCollectedShowsZeroOfNAndEveryCellAQuestionMarkWithItsName) {
  EXPECT_EQ(progress->TextCount(), "0/4");
  MapPieceCollectionPopup* book = Open();
  ASSERT_TRUE(book);
  EXPECT_EQ(book->progressText->text(), "0/4");
  EXPECT_TRUE(book->countryIcon->sprite());
  // The cell used as the source stays hidden, so it does not appear as a fifth one beside the four
  // regions.
  EXPECT_FALSE(book->sourceCell->gameObject().activeSelf());
  std::vector<MapPieceCollectionCell*> cells = book->Cells();
  ASSERT_EQ(cells.size(), 4u);
  for (size_t i = 0; i < cells.size(); ++i) {
    const MapPieceCollectionCell& c = *cells[i];
    EXPECT_EQ(c.StateSetting().StateID, static_cast<int>(i));
    // The question mark must be visible through all its parents, hence activeInHierarchy; for the
    // hidden picture its own flag being off is enough.
    EXPECT_TRUE(c.questionImage->gameObject().activeInHierarchy()) << i;
    EXPECT_FALSE(c.pieceImage->gameObject().activeSelf()) << i;
    EXPECT_EQ(c.textPieceName->text(),
              MapPiece::GetName(Constants::Country::USA, c.StateSetting().StateNameKey()))
        << i;
    // Without this check, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(c.textPieceName->text().empty()) << i;
  }
}

TEST_F(CollectionBookTest, CollectedRegionsShowTheirPictureAndTheCount) {
  // Everything is collected before the book opens, as the cells are filled at opening.
  collection->DebugCompleteList();
  MapPieceCollectionPopup* book = Open();
  ASSERT_TRUE(book);
  EXPECT_EQ(book->progressText->text(), "4/4");
  for (MapPieceCollectionCell* c : book->Cells()) {
    EXPECT_TRUE(c->pieceImage->gameObject().activeInHierarchy());
    EXPECT_TRUE(c->pieceImage->sprite());
    EXPECT_FALSE(c->questionImage->gameObject().activeSelf());
  }
}

TEST_F(CollectionBookTest, OpenedTwiceShowsOneFreshSetOfCells) {
  MapPieceCollectionPopup* first = Open();
  ASSERT_TRUE(first);
  // The Ref is taken while the book is alive, since it turns false on destruction, whereas the raw
  // pointer would dangle.
  Ref<MapPieceCollectionPopup> firstRef = first;
  Close(*first);
  EXPECT_TRUE(PopupManager::VisiblePopups().empty());
  EXPECT_FALSE(firstRef); // a closed book is destroyed

  MapPieceCollectionPopup* second = Open();
  ASSERT_TRUE(second);
  // Four cells, not eight: nothing of the first book carries over into the second.
  EXPECT_EQ(second->Cells().size(), 4u);
  EXPECT_EQ(PopupManager::VisiblePopups().size(), 1u);
}

TEST_F(CollectionBookTest, CountryChangedWhileClosedShowsTheNewCountryNextTime) {
  MapPieceCollectionPopup* usa = Open();
  ASSERT_TRUE(usa);
  Close(*usa);
  // No frame runs between publishing and the next check, so the footer's count has to follow the
  // message synchronously.
  ScreenMessages::OnClosedMessage::Instance(Constants::Country::Japan).PublishGlobal();
  EXPECT_EQ(progress->TextCount(), "0/3");

  MapPieceCollectionPopup* japan = Open();
  ASSERT_TRUE(japan);
  EXPECT_EQ(japan->progressText->text(), "0/3");
  std::vector<MapPieceCollectionCell*> cells = japan->Cells();
  ASSERT_EQ(cells.size(), 3u);
  for (MapPieceCollectionCell* c : cells)
    EXPECT_EQ(c->StateSetting().Country, Constants::Country::Japan);
}

TEST_F(CollectionBookTest, EveryCellOfALargeCountryCanBeScrolledIntoView) {
  std::vector<std::string> keys;
  for (int i = 0; i < 50; ++i) keys.push_back("R" + std::to_string(i));
  pieces->countrySettings[0] = Country(Constants::Country::USA, keys);
  collection->LoadProgress(pieces->countrySettings);
  // USA is already current, so going to Japan and back makes the last call a real change of
  // country, made after the fifty-region list is in place.
  pieces->SetCurrentCountry(Constants::Country::Japan);
  pieces->SetCurrentCountry(Constants::Country::USA);
  MapPieceCollectionPopup* book = Open();
  ASSERT_TRUE(book);
  ASSERT_EQ(book->Cells().size(), 50u);
  // The grid is taller than its viewport; scrolled to the end, the last cell is inside it.
  EXPECT_GT(book->scroll->ScrollableExtent().y, 0);
  book->scroll->SetVerticalNormalizedPosition(1);
  // The frames let the new scroll position reach the cells before their rectangles are read.
  drive.Frames(2);
  const Rect view = GetRectTransform(book->scroll->gameObject()).ScreenRect();
  const Rect last = GetRectTransform(book->Cells().back()->gameObject()).ScreenRect();
  // Both edges are checked, so the last cell must lie wholly inside the view vertically, with one
  // unit of tolerance for rounding.
  EXPECT_GE(last.yMin(), view.yMin() - 1);
  EXPECT_LE(last.yMax(), view.yMax() + 1);
}

} // namespace
