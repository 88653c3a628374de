// Countries whose shapes come after the game has started (a page brings them once its title
// shows) as a player meets them: the dimmed cell in the country dialog, the start button that
// waits, the map of the day that waits for its country, the title's scenery of a stored country
// still on its way, and the first piece of each once its file is in. Nothing of a missing
// country is handed out or stored.

#include <filesystem>
#include <system_error>

#include "collection/MapPieceCollectionManager.h"
#include "data/SaveDataKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFile.h"
#include "engine/render/AssetPaths.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "game/DailyMap.h"
#include "game/GameStateTitle.h"
#include "game/TitleDemoStack.h"
#include "game/TitleScreenDemo.h"
#include "tests/e2e/GameRun.h"
#include "ui/dialogs/CountrySelectPopup.h"

namespace Zavik::Test {
namespace {

namespace fs = std::filesystem;
using Country = Constants::Country;

class LateCountries : public GameRun {
protected:
  /// An assets folder like the shipped one whose countries/ holds the index and only the files
  /// of `present`; the others are marked as arriving at the next Launch.
  void ShipOnly(std::vector<Country> present) {
    const fs::path source = ZAVIK_SOURCE_DIR "/assets";
    for (const auto& entry : fs::directory_iterator(source))
      if (entry.path().filename() != "countries")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    fs::create_directories(assets / "countries");
    fs::create_symlink(source / "countries" / "index.json", assets / "countries" / "index.json");
    for (Country c : present) Arrive(c, false);
    assetsDir = assets.string();
    markArriving = true;
  }
  /// Puts `country`'s file in place (`as` names the file it arrives under) and tells the game a
  /// package has come in, as the page does.
  void Arrive(Country country, bool note = true, std::optional<Country> as = std::nullopt) {
    const std::string file = std::string(EnumName(as.value_or(country))) + ".json";
    fs::create_symlink(fs::path(ZAVIK_SOURCE_DIR "/assets/countries") /
                           (std::string(EnumName(country)) + ".json"),
                       assets / "countries" / file);
    if (note) engine::NoteAssetsArrived();
  }
  void OnRuntimeCreated() override {
    if (markArriving) engine::SetAssetsArriving(engine::AssetPaths::Root() + "/countries", true);
  }

  static engine::Popup* Top() {
    auto visible = engine::PopupManager::VisiblePopups();
    return visible.empty() ? nullptr : visible.back();
  }
  CountrySelectPopup* OpenCountryDialog() {
    WaitForFooter();
    TapButton(S().countryButton);
    Frames(30);
    engine::Popup* p = Top();
    return p ? p->GetComponent<CountrySelectPopup>() : nullptr;
  }
  static CountrySelectCell* Cell(CountrySelectPopup& dialog, Country c) {
    for (auto& x : dialog.countrySelectCells)
      if (x && x->gameObject().activeSelf() && x->Country() == c) return x.get();
    return nullptr;
  }
  /// Marks `country` in the country dialog and closes it.
  void Choose(Country country) {
    CountrySelectPopup* dialog = OpenCountryDialog();
    ASSERT_NE(dialog, nullptr);
    CountrySelectCell* cell = Cell(*dialog, country);
    ASSERT_NE(cell, nullptr);
    TapButton(cell->mainButton);
    TapButton(dialog->buttonClose);
    Frames(30);
  }
  bool StartWaits() const { return game->screens.footerMenu->StartWaiting(); }
  /// Presses start and lets the presses' frames run: true when a piece is held.
  bool PressStart() {
    WaitForFooter(); // the start button takes presses once it rests where it is drawn
    TapButton(S().startButton);
    return RunUntilState(States::Input, 60) >= 0;
  }

  TestSupport::TempFolder assetsFolder{"assets"};
  fs::path assets = assetsFolder.path();
  bool markArriving = false;
};

TEST_F(LateCountries, AChosenCountryWaitsDimmedAndPlaysOnceItsShapesArrive) {
  ShipOnly({Country::USA});
  Launch();
  ASSERT_EQ(State(), int(States::Title));
  MapPieceManager& pieces = *W().mapPieceManager;
  EXPECT_TRUE(pieces.HasShapes(Country::USA));
  EXPECT_FALSE(pieces.HasShapes(Country::Brazil));
  EXPECT_FALSE(StartWaits()) << "the stored country is there";

  CountrySelectPopup* dialog = OpenCountryDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(Cell(*dialog, Country::USA), nullptr);
  ASSERT_NE(Cell(*dialog, Country::Brazil), nullptr);
  EXPECT_FALSE(Cell(*dialog, Country::USA)->Waiting());
  EXPECT_FALSE(Cell(*dialog, Country::USA)->waitingObject->activeSelf());
  EXPECT_TRUE(Cell(*dialog, Country::Brazil)->Waiting());
  EXPECT_TRUE(Cell(*dialog, Country::Brazil)->waitingObject->activeSelf());
  EXPECT_LT(Cell(*dialog, Country::Brazil)->countryImage->alpha(), 1.0f) << "dimmed";
  TapButton(Cell(*dialog, Country::Brazil)->mainButton);
  TapButton(dialog->buttonClose);
  Frames(30);

  // Its book is whole from the index: a cell per region, none collected, nothing written.
  const auto& dict = W().collectionManager->CollectionDict();
  ASSERT_TRUE(dict.count(Country::Brazil));
  EXPECT_EQ(dict.at(Country::Brazil).StateTotalCount(), 27);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::GetCollectionKey(Country::Brazil)));

  // Start waits with its dots; a press neither starts a game nor hands out a piece.
  EXPECT_TRUE(StartWaits());
  EXPECT_FALSE(S().startButton->interactable());
  EXPECT_FALSE(PressStart());
  EXPECT_EQ(State(), int(States::Title));
  EXPECT_EQ(pieces.SpawnPiece({0, 10, 0}), nullptr);

  Arrive(Country::Brazil);
  Frames(2);
  EXPECT_TRUE(pieces.HasShapes(Country::Brazil));
  EXPECT_FALSE(StartWaits());
  ASSERT_TRUE(PressStart());
  ASSERT_NE(Piece(), nullptr);
  EXPECT_EQ(Piece()->StateSetting().Country, Country::Brazil);
  const int region = Piece()->StateSetting().StateID;
  LandAt(0);
  EXPECT_TRUE(W().collectionManager->IsCollected(Country::Brazil, region));
}

TEST_F(LateCountries, ACellShowsReadyWhenItsCountryArrivesWhileTheDialogIsOpen) {
  ShipOnly({Country::USA});
  Launch();
  CountrySelectPopup* dialog = OpenCountryDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Cell(*dialog, Country::Japan)->Waiting());
  Arrive(Country::Japan);
  Frames(2);
  EXPECT_FALSE(Cell(*dialog, Country::Japan)->Waiting());
  EXPECT_FALSE(Cell(*dialog, Country::Japan)->waitingObject->activeSelf());
  EXPECT_FLOAT_EQ(Cell(*dialog, Country::Japan)->countryImage->alpha(), 1.0f);
  EXPECT_TRUE(Cell(*dialog, Country::China)->Waiting());
}

TEST_F(LateCountries, AStoredCountryStillOnItsWayGetsItsSceneryAndItsGameWhenItArrives) {
  // A first run stores Japan as the player's choice.
  ShipOnly({Country::USA, Country::Japan});
  Launch();
  Choose(Country::Japan);
  ASSERT_EQ(Stored(SaveDataKeys::KEY_COUNTRY), int(Country::Japan));
  Close();
  fs::remove(assets / "countries" / "Japan.json");

  Launch();
  Frames(2);
  const MapPieceManager& pieces = *W().mapPieceManager;
  ASSERT_NE(pieces.CurrentCountrySetting().Value(), nullptr);
  EXPECT_EQ(pieces.CurrentCountrySetting().Value()->Country, Country::Japan)
      << "the stored choice stays";
  EXPECT_FALSE(pieces.CurrentCountryReady());
  EXPECT_TRUE(StartWaits());
  const TitleDemoStack* stack = nullptr;
  for (auto& o : W().title->titleObjects)
    if (o && o->GetComponent<TitleDemoStack>()) stack = o->GetComponent<TitleDemoStack>();
  ASSERT_NE(stack, nullptr);
  const engine::Transform* demoPieces = stack->demo->root.get();
  EXPECT_EQ(demoPieces->childCount(), 0) << "no scenery of a country not there";
  EXPECT_EQ(Stored(SaveDataKeys::KEY_COUNTRY), int(Country::Japan));

  Arrive(Country::Japan);
  Frames(2);
  EXPECT_GT(demoPieces->childCount(), 0) << "the scenery is built once the shapes are in";
  EXPECT_FALSE(StartWaits());
  ASSERT_TRUE(PressStart());
  EXPECT_EQ(Piece()->StateSetting().Country, Country::Japan);
}

TEST_F(LateCountries, TheMapOfTheDayWaitsForItsCountry) {
  const Country daily = DailyMap::ForDay(DailyMap::TodayUtc()).country;
  const Country other = daily == Country::USA ? Country::Japan : Country::USA;
  ShipOnly({other});
  // The stored default must be there: with USA arriving it is the day's country itself.
  Launch();
  WaitForFooter();
  TapButton(S().dailyButton);
  Frames(10);
  EXPECT_EQ(State(), int(States::Title)) << "no game of a country not there";
  EXPECT_TRUE(StartWaits());
  Arrive(daily);
  ASSERT_GE(RunUntilState(States::Input, 120), 0);
  ASSERT_NE(Piece(), nullptr);
  EXPECT_EQ(Piece()->StateSetting().Country, daily);
  ASSERT_TRUE(W().mapPieceManager->Daily());
}

TEST_F(LateCountries, ShapesThatArriveBrokenAreNeverPlayedAndNothingFails) {
  ShipOnly({Country::USA});
  Launch();
  Choose(Country::Canada);
  // Another country's file under Canada's name: not the regions the catalogue lists.
  Arrive(Country::Austria, true, Country::Canada);
  Frames(3);
  EXPECT_FALSE(W().mapPieceManager->HasShapes(Country::Canada));
  EXPECT_TRUE(StartWaits());
  EXPECT_FALSE(PressStart());
  EXPECT_EQ(State(), int(States::Title));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::GetCollectionKey(Country::Canada)));
  // Every other country still arrives and plays.
  Choose(Country::Germany);
  Arrive(Country::Germany);
  Frames(2);
  ASSERT_TRUE(PressStart());
  EXPECT_EQ(Piece()->StateSetting().Country, Country::Germany);
}

} // namespace
} // namespace Zavik::Test
