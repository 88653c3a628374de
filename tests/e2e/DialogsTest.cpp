// The dialogs as a player meets them in the assembled game: the confirmation,
// the country selection from the footer, the settings with their switches and
// the pause they hold on the game, Back, and a stored country the catalogue
// does not know.

#include "data/CoinRepository.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/TextMesh3D.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "feedback/VibrationManager.h"
#include "shop/ShopItemRow.h"
#include "shop/ShopPopup.h"
#include "tests/e2e/GameRun.h"
#include "ui/dialogs/CommonPopup.h"
#include "ui/dialogs/CountrySelectPopup.h"
#include "ui/dialogs/LanguageSetting.h"
#include "ui/dialogs/SettingPopup.h"

namespace Zavik::Test {
namespace {

using Result = CommonPopup::PopupResult;
using Country = Constants::Country;

// Adds dialog helpers to the game fixture and records what the country dialog publishes. The
// subscription is made as the runtime is created, so a message sent early in a launch is caught
// too.
class Dialogs : public GameRun {
protected:
  /// The topmost popup shown, or nullptr.
  static engine::Popup* Top() {
    // The list runs from the bottom to the top, so its last entry is the popup in front.
    auto visible = engine::PopupManager::VisiblePopups();
    return visible.empty() ? nullptr : visible.back();
  }
  // Null both when no popup is shown and when the one in front is of another kind, so a non-null
  // result also proves which dialog is on top.
  template <class T> static T* TopDialog() {
    engine::Popup* p = Top();
    return p ? p->GetComponent<T>() : nullptr;
  }
  /// Lets a show or hide animation finish.
  void Settle() { Frames(30); }
  // Back is the Escape key, sent through the device as a real press would be; the one frame
  // handles it.
  void PressBack() {
    rt->device().InjectEvent(engine::PlatformEvent::KeyPress(engine::Key::Escape));
    Frames(1);
  }
  void TapObject(engine::GameObject& o) { drive.TapWidget(o); }
  /// Opens the country dialog from the title and lets it settle; nullptr when none opened.
  CountrySelectPopup* OpenCountryDialog() {
    WaitForFooter(); // its buttons take presses once it rests where it is drawn
    TapButton(S().countryButton);
    Settle();
    return TopDialog<CountrySelectPopup>();
  }
  /// Every country the closed message carried, in order.
  std::vector<Country> closedWith;
  engine::DisposablePtr closedSub;
  // The handler only appends and closedWith is not emptied here, so a test that launches more than
  // once has to clear it itself.
  void OnRuntimeCreated() override {
    closedSub = CountrySelectPopup::OnClosedMessage::ReceiveGlobal(
        [this](CountrySelectPopup::OnClosedMessage& m) {
          closedWith.push_back(m.SelectedCountry());
        });
  }
  // The subscription goes before the base teardown, so nothing published while the game is taken
  // down reaches this object. It may be unset when a test ended before a runtime was made.
  void TearDown() override {
    if (closedSub) closedSub->Dispose();
    GameRun::TearDown();
  }
};

TEST_F(Dialogs, ConfirmationAnswersWithItsButtonsAndNoOtherwise) {
  enum class Way { Yes, No, Escape, Backdrop, Destroyed };
  struct Case {
    Way way;
    Result expected;
  };
  // Every way of leaving runs in a fresh game. Only the Yes button may give Yes; hiding or
  // destroying the dialog without a press counts as No, so code waiting for the answer is never
  // left hanging.
  for (const Case& c :
       {Case{Way::Yes, Result::Yes}, Case{Way::No, Result::No}, Case{Way::Escape, Result::No},
        Case{Way::Backdrop, Result::No}, Case{Way::Destroyed, Result::No}}) {
    SCOPED_TRACE(int(c.way));
    Close();
    Launch();
    engine::Task<Result> answer = CommonPopup::Ask("Buy this ground?");
    CommonPopup* dialog = TopDialog<CommonPopup>();
    ASSERT_NE(dialog, nullptr);
    // The Ref turns false once the popup is destroyed, so it can be asked at the end of the round,
    // when the plain `dialog` pointer may no longer be used.
    engine::Ref<engine::Popup> popup = dialog->popup;
    EXPECT_EQ(dialog->textBody->text(), "Buy this ground?");
    Settle();
    // Being shown and fully settled must not answer the question by itself.
    EXPECT_FALSE(answer.IsCompleted());
    switch (c.way) {
    case Way::Yes:
      TapButton(dialog->buttonYes);
      break;
    case Way::No:
      TapButton(dialog->buttonNo);
      break;
    case Way::Escape:
      PressBack();
      break;
    case Way::Backdrop:
      // The backdrop does not close a confirmation: the question stays until answered.
      TapAt({20, 20});
      Frames(10);
      EXPECT_FALSE(answer.IsCompleted());
      EXPECT_TRUE(popup->IsVisible());
      // Hidden from code and not by a button, which is how this round reaches its expected No.
      popup->Hide();
      break;
    case Way::Destroyed:
      // Destroys the whole dialog without hiding it first; the pending task still has to complete.
      engine::Destroy(&popup->holder());
      break;
    }
    Frames(2);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.expected);
    Settle();
    EXPECT_FALSE(popup) << "the dialog goes away after answering";
    EXPECT_EQ(Top(), nullptr);
  }
}

TEST_F(Dialogs, CountryDialogClosedWithoutAClickKeepsTheCountryAndStoresNothing) {
  Launch();
  auto* dialog = OpenCountryDialog();
  ASSERT_NE(dialog, nullptr);
  TapButton(dialog->buttonClose);
  Settle();
  // Closing publishes the current country even when no cell was pressed. Nothing is stored all the
  // same, so a player who never chose keeps no country key.
  EXPECT_EQ(closedWith, std::vector<Country>{Country::USA});
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_COUNTRY));
  EXPECT_EQ(W().mapPieceManager->CurrentCountrySetting().Value()->Country, Country::USA);
}

TEST_F(Dialogs, CountryDialogPublishesOnlyTheLastMarkOnceWhenItGoesAway) {
  Launch();
  auto* dialog = OpenCountryDialog();
  ASSERT_NE(dialog, nullptr);
  // A cell for every country, all bound; the current country is checked.
  ASSERT_EQ(dialog->countrySelectCells.size(), size_t(Constants::kCountryCount));
  for (auto& x : dialog->countrySelectCells) EXPECT_TRUE(x->gameObject().activeSelf());
  // Looks a cell up by country. A missing one is recorded as a failure, but a reference still has
  // to be returned, so the first cell stands in; the size check above guarantees there is one.
  auto cell = [&](Country c) -> CountrySelectCell& {
    for (auto& x : dialog->countrySelectCells)
      if (x->gameObject().activeSelf() && x->Country() == c) return *x;
    ADD_FAILURE() << "no cell";
    return *dialog->countrySelectCells[0];
  };
  EXPECT_TRUE(cell(Country::USA).checkImageObject->activeSelf());
  // Two marks in a row: Japan is replaced by China before the dialog closes, so only China may be
  // published and stored.
  TapButton(cell(Country::Japan).mainButton);
  TapButton(cell(Country::China).mainButton);
  EXPECT_TRUE(closedWith.empty()) << "marks take effect only when the dialog goes away";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_COUNTRY));
  EXPECT_TRUE(cell(Country::China).checkImageObject->activeSelf());
  EXPECT_FALSE(cell(Country::Japan).checkImageObject->activeSelf());
  EXPECT_FALSE(cell(Country::USA).checkImageObject->activeSelf());
  PressBack();
  Settle();
  EXPECT_EQ(closedWith, std::vector<Country>{Country::China});
  EXPECT_EQ(Stored(SaveDataKeys::KEY_COUNTRY), int(Country::China));
  // The footer's button now shows China and the next game plays it.
  StartGame();
  EXPECT_EQ(Piece()->StateSetting().Country, Country::China);
}

TEST_F(Dialogs, TheCountryChosenAppliesAtCloseAndTheHidingDialogShieldsTheStartButton) {
  // Start pressed in each frame of the dialog's hide: none of the presses reaches the button,
  // the choice has applied already, and the game played afterwards is Japan's alone, its best
  // stored under Japan.
  for (int pressAt : {0, 1, 3, 6, 9}) {
    SCOPED_TRACE(pressAt);
    Close();
    Launch();
    // The previous round's message would otherwise still be in the list and break the comparison
    // with a single Japan.
    closedWith.clear();
    auto* dialog = OpenCountryDialog();
    ASSERT_NE(dialog, nullptr);
    for (auto& cell : dialog->countrySelectCells)
      if (cell->gameObject().activeSelf() && cell->Country() == Country::Japan)
        TapButton(cell->mainButton);
    engine::Ref<engine::Popup> popup = dialog->popup;
    TapButton(dialog->buttonClose);
    // Checked before any further frame: the choice is published by the closing tap, not at the end
    // of the hide animation.
    EXPECT_EQ(closedWith, std::vector<Country>{Country::Japan}) << "applied as it closes";
    EXPECT_EQ(W().mapPieceManager->CurrentCountrySetting().Value()->Country, Country::Japan);
    Frames(pressAt);
    ASSERT_TRUE(popup) << "still hiding";
    // The tap goes to the button's place on the screen, where the dialog still lies in front and
    // takes it.
    TapButton(S().startButton);
    EXPECT_EQ(State(), int(States::Title)) << "the hiding dialog took the press";
    // The Ref turns false when the popup is destroyed; only then is the way to the Start button
    // free.
    ASSERT_GE(RunUntil([&] { return !popup; }, 60), 0);
    std::vector<Country> spawned;
    // Records the country of every piece spawned from here on. The lambda refers to this round's
    // `spawned`, so the subscription has to be disposed before the round ends.
    auto sub = MapPiece::OnSpawnEvent::ReceiveGlobal([&](MapPiece::OnSpawnEvent& e) {
      spawned.push_back(e.MapPiece()->StateSetting().Country);
    });
    StartGame();
    LandAt(0);
    PushOff();
    sub->Dispose();
    ASSERT_FALSE(spawned.empty());
    for (Country c : spawned) EXPECT_EQ(c, Country::Japan);
    EXPECT_EQ(closedWith, std::vector<Country>{Country::Japan}) << "published once";
    // One landed piece is enough for a score above 0. USA's best staying 0 shows that the game was
    // not counted for the country that was current before.
    EXPECT_GT(User::GetBestScore(Country::Japan), 0);
    EXPECT_EQ(User::GetBestScore(Country::USA), 0);
  }
}

TEST_F(Dialogs, CountryGridScrollsByAFingerDragStartedOnACellToReachTheLastCountry) {
  Launch();
  auto* dialog = OpenCountryDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->scroll);
  CountrySelectCell* last = nullptr;
  for (auto& x : dialog->countrySelectCells)
    if (x->Country() == Country::Austria) last = x.get();
  ASSERT_NE(last, nullptr);
  // Asks what a press at the cell's centre would hit. A cell outside the visible part of the list
  // is not hit there, even though it exists and is active.
  auto reachable = [&] {
    engine::GameObject* hit =
        engine::UiSystem::Raycast(TestSupport::ScreenCenter(last->gameObject()));
    return hit && hit->transform().IsChildOf(&last->transform());
  };
  EXPECT_FALSE(reachable()) << "the last row starts below the view";
  // The finger goes down on the first cell (a button) and pushes the grid up.
  const engine::Vec2 from = TestSupport::ScreenCenter(dialog->countrySelectCells[0]->gameObject());
  // The drag is measured against the height of the visible list, so it does not depend on the
  // layout's exact size.
  const engine::Rect view = engine::GetRectTransform(dialog->scroll->gameObject()).ScreenRect();
  drive.Touch(engine::PointerPhase::Down, from);
  // Six moves of 12% of the view's height, 72% in all: in a view 1000 high the finger ends 720
  // above its start. Screen y grows downwards, hence the minus. The release is at the last move's
  // point, so it adds no jump.
  for (int i = 1; i <= 6; ++i)
    drive.Touch(engine::PointerPhase::Move, {from.x, from.y - view.height * 0.12f * float(i)});
  drive.Touch(engine::PointerPhase::Up, {from.x, from.y - view.height * 0.72f});
  Settle();
  EXPECT_GT(dialog->scroll->scrollOffset().y, 0.f);
  EXPECT_TRUE(closedWith.empty());
  EXPECT_TRUE(dialog->countrySelectCells[0]->checkImageObject->activeSelf())
      << "the drag did not press the cell it started on";
  ASSERT_TRUE(reachable());
  TapButton(last->mainButton);
  PressBack();
  Settle();
  EXPECT_EQ(closedWith, std::vector<Country>{Country::Austria});
  StartGame();
  EXPECT_EQ(Piece()->StateSetting().Country, Country::Austria);
}

TEST_F(Dialogs, CountryGridScrollsByTheMouseWheelOverIt) {
  Launch();
  auto* dialog = OpenCountryDialog();
  ASSERT_NE(dialog, nullptr);
  const engine::Vec2 over = TestSupport::ScreenCenter(dialog->countrySelectCells[4]->gameObject());
  auto wheel = [&](engine::Vec2 at, engine::Vec2 notches) {
    rt->device().InjectEvent(engine::PlatformEvent::WheelAt(at, notches));
    Frames(1);
  };
  wheel(over, {0, -1}); // towards the user: further down the list
  EXPECT_GT(dialog->scroll->scrollOffset().y, 0.f);
  // Three notches back after one forward would overshoot the top, so an offset of exactly 0 shows
  // the clamp.
  wheel(over, {0, 3});
  EXPECT_EQ(dialog->scroll->scrollOffset().y, 0.f) << "back at the top, no further";
  wheel({5, 5}, {0, -1}); // off the grid: nothing scrolls
  EXPECT_EQ(dialog->scroll->scrollOffset().y, 0.f);
}

TEST_F(Dialogs, CountryDialogTornDownWithTheGamePublishesNothing) {
  Launch();
  ASSERT_NE(OpenCountryDialog(), nullptr);
  // The dialog is still open here. Being torn down with the game is not a choice by the player,
  // unlike the button and Back, which both publish.
  Close(); // the quit step and the teardown
  EXPECT_TRUE(closedWith.empty());
}

TEST_F(Dialogs, CountryButtonSitsInTheFooterAtTheTitleAndOnTheResultScreen) {
  Launch();
  Frames(30);
  // The whole rectangle has to lie inside 1080 by 1920, edges included, and the button has to take
  // presses; drawn but disabled is not enough.
  auto onScreen = [&] {
    const engine::Rect r = engine::GetRectTransform(S().countryButton->gameObject()).ScreenRect();
    return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= 1080 && r.yMax() <= 1920 &&
           S().countryButton->IsInteractable();
  };
  EXPECT_TRUE(onScreen());
  // Playing one game to its end brings the footer back on the result screen, where the same checks
  // are made again.
  StartGame();
  PushOff();
  WaitForFooter();
  EXPECT_TRUE(onScreen());
  TapButton(S().countryButton);
  EXPECT_NE(TopDialog<CountrySelectPopup>(), nullptr);
}

TEST_F(Dialogs, VibrationSwitchStartsAtTheSettingAndSlidesInAQuarterSecond) {
  Launch();
  // Set before the dialog opens, so that the switch has a known side to start from.
  VibrationManager::I()->IsOnVibration.SetValue(false);
  StartGame();
  TapButton(S().settingButton);
  auto* setting = TopDialog<SettingPopup>();
  ASSERT_NE(setting, nullptr);
  ToggleLikeIOS* sw = setting->vibrationToggle.get();
  engine::Transform& knob = sw->handle->transform();
  const float left = sw->EdgeX(false), right = sw->EdgeX(true);
  ASSERT_LT(left, right);
  EXPECT_FALSE(sw->Toggle()->isOn());
  // Read before Settle: a knob that slid to its place on opening would still be on its way here.
  EXPECT_FLOAT_EQ(knob.localPosition().x, left) << "at the left edge at once";
  Settle();
  EXPECT_FLOAT_EQ(knob.localPosition().x, left);

  TapObject(sw->gameObject()); // the frame that handles the tap starts the tween
  EXPECT_TRUE(sw->Toggle()->isOn());
  EXPECT_EQ(Stored("VIB"), 1);
  EXPECT_TRUE(VibrationManager::I()->IsOnVibration.Value());
  // Seven of the tween's 15 frames, about 0.12 of its 0.25 seconds, so the knob must be strictly
  // between the edges.
  Frames(7);
  EXPECT_GT(knob.localPosition().x, left);
  EXPECT_LT(knob.localPosition().x, right);
  Frames(8); // 15 frames after the tween's first: 0.25 s
  EXPECT_FLOAT_EQ(knob.localPosition().x, right);

  // Off again is stored too.
  TapObject(sw->gameObject());
  EXPECT_EQ(Stored("VIB"), 0);
}

TEST_F(Dialogs, ASecondFlipKillsTheFirstKnobTweenAndSlidesBackFromWhereTheKnobIs) {
  Launch();
  VibrationManager::I()->IsOnVibration.SetValue(false);
  StartGame();
  TapButton(S().settingButton);
  auto* setting = TopDialog<SettingPopup>();
  ASSERT_NE(setting, nullptr);
  Settle();
  ToggleLikeIOS* sw = setting->vibrationToggle.get();
  engine::Transform& knob = sw->handle->transform();
  TapObject(sw->gameObject());
  Frames(5);
  // A copy of the handle, so the first tween can still be asked about after the switch has put
  // another in currentTween.
  engine::Tween first = sw->currentTween;
  const float midway = knob.localPosition().x;
  // The knob must have left the edge, or sliding back from where it is could not be told from
  // starting at the edge.
  ASSERT_GT(midway, sw->EdgeX(false));
  TapObject(sw->gameObject());
  EXPECT_FALSE(first.IsActive()) << "the first tween is killed";
  EXPECT_TRUE(sw->currentTween.IsPlaying());
  EXPECT_NE(sw->currentTween, first);
  EXPECT_NEAR(knob.localPosition().x, midway, 1e-3f) << "the second starts where the knob is";
  // One frame more than the 15 that a quarter second takes at 60 frames a second.
  Frames(16);
  EXPECT_FLOAT_EQ(knob.localPosition().x, sw->EdgeX(false));
  EXPECT_EQ(Stored("VIB"), 0);
}

TEST_F(Dialogs, OpenSettingsHoldTheFallingPieceAndTheSpawnWait) {
  Launch();
  StartGame();
  TapField();
  ASSERT_EQ(State(), int(States::Fall));
  Frames(10);
  TapButton(S().settingButton);
  ASSERT_NE(TopDialog<SettingPopup>(), nullptr);
  // The pause has to be in force before the height is read; otherwise the piece could still move
  // after the reading.
  Frames(2);
  const float y = Piece()->transform().position().y;
  // Two seconds of game time, in which a piece that was not held would clearly have fallen. The
  // heights are compared exactly, as a held piece gets no movement at all.
  Frames(120);
  EXPECT_EQ(State(), int(States::Fall));
  EXPECT_EQ(Piece()->transform().position().y, y) << "the falling piece stands still";
  PressBack(); // closes the settings as the close button does
  Settle();
  EXPECT_EQ(Top(), nullptr);
  EXPECT_LT(Piece()->transform().position().y, y) << "and falls on once they are closed";

  // The wait after a spawn stands still as well.
  ASSERT_GE(RunUntilState(States::Spawn), 0);
  TapButton(S().settingButton);
  // Ninety frames are longer than the 60 within which the wait ends once the settings are closed,
  // so staying in Spawn shows that the wait is held.
  Frames(90);
  EXPECT_EQ(State(), int(States::Spawn));
  TapButton(TopDialog<SettingPopup>()->buttonClose);
  // The wait goes on after closing, and the game must reach Input within a second.
  ASSERT_GE(RunUntilState(States::Input, 60), 0);
}

TEST_F(Dialogs, OpenSettingsHoldTheCameraClimb) {
  Launch();
  StartGame();
  // Park a piece in the spawn zone so that the climb has to go on.
  TapField();
  ASSERT_GE(RunUntilState(States::AdjustCamera, 600), 0);
  MapPiece* piece = Piece();
  // The piece is stopped before it is moved, so that it stays in the spawn zone and does not carry
  // its old fall along.
  piece->Stop();
  piece->transform().SetPosition(W().spawnPoint->position());
  Frames(3);
  // Checks that the climb is really under way; with the state already left, a camera at rest would
  // prove nothing about the pause.
  ASSERT_EQ(State(), int(States::AdjustCamera));
  TapButton(S().settingButton);
  Frames(1);
  const float camY = W().camera->transform().position().y;
  Frames(60);
  EXPECT_EQ(W().camera->transform().position().y, camY);
  EXPECT_EQ(State(), int(States::AdjustCamera));
  TapButton(TopDialog<SettingPopup>()->buttonClose);
  // The climb has to resume by itself after the close, with no other input from the player.
  Frames(40);
  EXPECT_GT(W().camera->transform().position().y, camY);
}

TEST_F(Dialogs, BackClosesTheTopmostDialogOfEveryKindAndOnlyThatOne) {
  enum class Opened { Book, Country, Shop, Settings, ShopAndQuestion };
  for (Opened o :
       {Opened::Book, Opened::Country, Opened::Shop, Opened::Settings, Opened::ShopAndQuestion}) {
    SCOPED_TRACE(int(o));
    Close();
    Launch();
    WaitForFooter();
    switch (o) {
    case Opened::Book:
      TapButton(S().collectionButton);
      break;
    case Opened::Country:
      TapButton(S().countryButton);
      break;
    case Opened::Shop:
    case Opened::ShopAndQuestion:
      // The shop's question only comes for an article the player can pay for, so the coins are set
      // before the shop opens.
      CoinRepository().SetCoin(500);
      Frames(1);
      TapButton(S().shopButton);
      break;
    case Opened::Settings:
      StartGame();
      TapButton(S().settingButton);
      break;
    }
    Settle();
    // Puts a second dialog on top of the shop, the only round with two open at once.
    if (o == Opened::ShopAndQuestion) {
      // The second article is affordable: its cell asks the question.
      auto* shop = TopDialog<ShopPopup>();
      ASSERT_NE(shop, nullptr);
      engine::GameObject* row = shop->loopListView->ShownItem(0);
      ASSERT_NE(row, nullptr);
      TapObject(row->GetComponent<ShopItemRow>()->ShopItemList()[1]->gameObject());
      Settle();
      ASSERT_NE(TopDialog<CommonPopup>(), nullptr);
    }
    // Counted before Back, so one comparison fits every round: 1 becomes 0, and with the question
    // over the shop 2 becomes 1.
    const size_t open = engine::PopupManager::VisiblePopups().size();
    ASSERT_GE(open, 1u);
    PressBack();
    Settle();
    EXPECT_EQ(engine::PopupManager::VisiblePopups().size(), open - 1);
    if (o == Opened::ShopAndQuestion) {
      // The count alone could not tell which of the two went; the shop must be the one left.
      EXPECT_NE(TopDialog<ShopPopup>(), nullptr);
    }
  }
}

TEST_F(Dialogs, BackDuringPlayOpensTheSettingsAndDoesNothingOnTheOtherScreens) {
  Launch();
  Frames(30);
  // Back on the title must neither open a dialog nor leave the screen.
  PressBack();
  EXPECT_EQ(State(), int(States::Title));
  EXPECT_EQ(Top(), nullptr);
  StartGame();
  TapField();
  ASSERT_EQ(State(), int(States::Fall));
  Frames(10);
  // Back with no dialog open during play: the settings open, as the cog opens them, and the
  // falling piece stands still.
  PressBack();
  ASSERT_NE(TopDialog<SettingPopup>(), nullptr);
  // Lets the pause take hold before the height is read.
  Frames(2);
  const float y = Piece()->transform().position().y;
  Frames(60);
  EXPECT_EQ(State(), int(States::Fall));
  EXPECT_EQ(Piece()->transform().position().y, y) << "the game is paused";
  PressBack(); // the second Back closes them, and the game goes on
  Settle();
  EXPECT_EQ(Top(), nullptr);
  EXPECT_LT(Piece()->transform().position().y, y);
  // The fall that was held ends normally, so the game is playable again after both presses.
  ASSERT_GE(RunUntilState(States::Input, 600), 0);
  PushOff();
  WaitForFooter();
  PressBack();
  Frames(30);
  EXPECT_EQ(State(), int(States::GameOver));
  EXPECT_EQ(Top(), nullptr) << "the result screen is not play";
  EXPECT_TRUE(rt->Run(1)) << "the run goes on";
}

TEST_F(Dialogs, UnknownStoredCountryPlaysUsaInMemoryUntilThePlayerChooses) {
  // Both sides of the valid range: kCountryCount is the first number past the last country, and -1
  // lies below the first.
  for (int stored : {Constants::kCountryCount, -1}) {
    SCOPED_TRACE(stored);
    const auto folder = NewFolder();
    // The first launch only puts the bad number into the folder's store; the second reads it as a
    // player's run would.
    Launch(1, folder);
    engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_COUNTRY, stored);
    Close();
    int warnings = 0;
    // Set between the two launches, so only the one that meets the bad number is counted. It
    // refers to the local `warnings` and is removed before the round ends.
    engine::Log::SetListener([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Warning && line.find("country") != std::string_view::npos)
        ++warnings;
    });
    Launch(1, folder);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(W().mapPieceManager->CurrentCountrySetting().Value()->Country, Country::USA);
    StartGame();
    ASSERT_NE(Piece(), nullptr);
    EXPECT_EQ(Piece()->StateSetting().Country, Country::USA);
    // Falling back to USA must not overwrite the number; only the choice made below replaces it.
    EXPECT_EQ(Stored(SaveDataKeys::KEY_COUNTRY), stored) << "the stored value stays";
    PushOff();
    WaitForFooter();
    TapButton(S().countryButton);
    Settle();
    for (auto& c : TopDialog<CountrySelectPopup>()->countrySelectCells)
      if (c->Country() == Country::Japan) TapButton(c->mainButton);
    PressBack();
    Settle();
    EXPECT_EQ(Stored(SaveDataKeys::KEY_COUNTRY), int(Country::Japan));
    engine::Log::SetListener(nullptr);
    Close();
  }
}

TEST_F(Dialogs, LanguageChoiceRelabelsEveryScreenAtOnceAndIsStored) {
  Launch();
  StartGame();
  // Two pieces stacked, named in English.
  LandAt(0);
  LandAt(0);
  // A label may be broken over lines to fit its piece, so spaces and newlines are removed from
  // both sides before comparing.
  auto flat = [](std::string t) {
    std::erase_if(t, [](char c) { return c == '\n' || c == ' '; });
    return t;
  };
  // Keeps the pieces that show a name: the one in the player's hand, empty entries and pieces
  // without a text or with "?" are left out.
  std::vector<MapPiece*> stacked;
  for (const auto& p : W().mapPieceManager->PieceList())
    if (p && p.get() != Piece() && p->TextName() && p->TextName()->text != "?")
      stacked.push_back(p.get());
  ASSERT_GE(stacked.size(), 1u);
  TapButton(S().settingButton);
  auto* setting = TopDialog<SettingPopup>();
  ASSERT_NE(setting, nullptr);
  Settle();
  for (const auto& l : setting->languageButtons)
    if (l.lang == "ja") TapButton(l.button);
  EXPECT_EQ(engine::Localization::Language(), "ja");
  EXPECT_EQ(engine::PlayerPrefs::GetString(LanguageSetting::KEY), "ja");
  // The `true` makes the search include inactive children, which the footer's buttons need because
  // the footer is hidden during play.
  auto label = [](const engine::Ref<engine::Button>& b) {
    return b->gameObject().GetComponentInChildren<engine::Text>(true)->text();
  };
  EXPECT_EQ(label(S().startButton), "スタート") << "the footer, hidden during play";
  EXPECT_EQ(label(S().rotateButton), "回転");
  // The pieces already stacked are relabelled in the new language: the name, or its short form
  // where the name does not fit the piece.
  for (MapPiece* p : stacked) {
    const auto& s = p->StateSetting();
    const std::string ja = MapPiece::GetName(s.Country, s.StateNameKey());
    const std::string jaShort = MapPiece::GetShortName(s.Country, s.StateNameKey());
    const std::string shown = flat(p->TextName()->text);
    EXPECT_TRUE(shown == flat(ja) || shown == flat(jaShort)) << p->ToString() << " " << shown;
  }
  EXPECT_EQ(setting->vibrationToggle->transform()
                .parent()
                ->gameObject()
                .GetComponentInChildren<engine::Text>()
                ->text(),
            "バイブレーション");
}

} // namespace
} // namespace Zavik::Test
