// The dialogs as a player meets them in the assembled game: the confirmation,
// the country selection from the footer, the settings with their switches and
// the pause they hold on the game, Back, and a stored country the catalogue
// does not know.

#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "feedback/VibrationManager.h"
#include "tests/e2e/GameRun.h"
#include "ui/dialogs/CommonPopup.h"
#include "ui/dialogs/CountrySelectPopup.h"
#include "ui/dialogs/LanguageSetting.h"
#include "ui/dialogs/SettingPopup.h"

namespace Zavik::Test {
namespace {

using Result = CommonPopup::PopupResult;
using Country = Constants::Country;

class Dialogs : public GameRun {
protected:
  /// The topmost popup shown, or nullptr.
  static engine::Popup* Top() {
    auto visible = engine::PopupManager::VisiblePopups();
    return visible.empty() ? nullptr : visible.back();
  }
  template <class T> static T* TopDialog() {
    engine::Popup* p = Top();
    return p ? p->GetComponent<T>() : nullptr;
  }
  /// Lets a show or hide animation finish.
  void Settle() { Frames(30); }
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
  engine::DisposablePtr closedSub = CountrySelectPopup::OnClosedMessage::ReceiveGlobal(
      [this](CountrySelectPopup::OnClosedMessage& m) {
        closedWith.push_back(m.SelectedCountry());
      });
  void TearDown() override {
    closedSub->Dispose();
    GameRun::TearDown();
  }
};

TEST_F(Dialogs, ConfirmationAnswersWithItsButtonsAndNoOtherwise) {
  enum class Way { Yes, No, Escape, Backdrop, Destroyed };
  struct Case {
    Way way;
    Result expected;
  };
  for (const Case& c :
       {Case{Way::Yes, Result::Yes}, Case{Way::No, Result::No}, Case{Way::Escape, Result::No},
        Case{Way::Backdrop, Result::No}, Case{Way::Destroyed, Result::No}}) {
    SCOPED_TRACE(int(c.way));
    Close();
    Launch();
    engine::Task<Result> answer = CommonPopup::Ask("Buy this ground?");
    CommonPopup* dialog = TopDialog<CommonPopup>();
    ASSERT_NE(dialog, nullptr);
    engine::Ref<engine::Popup> popup = dialog->popup;
    EXPECT_EQ(dialog->textBody->text(), "Buy this ground?");
    Settle();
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
      popup->Hide();
      break;
    case Way::Destroyed:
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
  EXPECT_EQ(closedWith, std::vector<Country>{Country::USA});
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_COUNTRY));
  EXPECT_EQ(W().mapPieceManager->CurrentCountrySetting().Value()->Country, Country::USA);
}

TEST_F(Dialogs, CountryDialogPublishesOnlyTheLastMarkOnceWhenItGoesAway) {
  Launch();
  auto* dialog = OpenCountryDialog();
  ASSERT_NE(dialog, nullptr);
  // Four cells for three countries: the fourth is inactive, the current country is checked.
  ASSERT_EQ(dialog->countrySelectCells.size(), 4u);
  EXPECT_FALSE(dialog->countrySelectCells[3]->gameObject().activeSelf());
  auto cell = [&](Country c) -> CountrySelectCell& {
    for (auto& x : dialog->countrySelectCells)
      if (x->gameObject().activeSelf() && x->Country() == c) return *x;
    ADD_FAILURE() << "no cell";
    return *dialog->countrySelectCells[0];
  };
  EXPECT_TRUE(cell(Country::USA).checkImageObject->activeSelf());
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

TEST_F(Dialogs, CountryDialogTornDownWithTheGamePublishesNothing) {
  Launch();
  ASSERT_NE(OpenCountryDialog(), nullptr);
  Close(); // the quit step and the teardown
  EXPECT_TRUE(closedWith.empty());
}

TEST_F(Dialogs, CountryButtonSitsInTheFooterAtTheTitleAndOnTheResultScreen) {
  Launch();
  Frames(30);
  auto onScreen = [&] {
    const engine::Rect r = engine::GetRectTransform(S().countryButton->gameObject()).ScreenRect();
    return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= 1080 && r.yMax() <= 1920 &&
           S().countryButton->IsInteractable();
  };
  EXPECT_TRUE(onScreen());
  StartGame();
  PushOff();
  WaitForFooter();
  EXPECT_TRUE(onScreen());
  TapButton(S().countryButton);
  EXPECT_NE(TopDialog<CountrySelectPopup>(), nullptr);
}

TEST_F(Dialogs, VibrationSwitchStartsAtTheSettingAndSlidesInAQuarterSecond) {
  Launch();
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
  EXPECT_FLOAT_EQ(knob.localPosition().x, left) << "at the left edge at once";
  Settle();
  EXPECT_FLOAT_EQ(knob.localPosition().x, left);

  TapObject(sw->gameObject()); // the frame that handles the tap starts the tween
  EXPECT_TRUE(sw->Toggle()->isOn());
  EXPECT_EQ(Stored("VIB"), 1);
  EXPECT_TRUE(VibrationManager::I()->IsOnVibration.Value());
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
  engine::Tween first = sw->currentTween;
  const float midway = knob.localPosition().x;
  ASSERT_GT(midway, sw->EdgeX(false));
  TapObject(sw->gameObject());
  EXPECT_FALSE(first.IsActive()) << "the first tween is killed";
  EXPECT_TRUE(sw->currentTween.IsPlaying());
  EXPECT_NE(sw->currentTween, first);
  EXPECT_NEAR(knob.localPosition().x, midway, 1e-3f) << "the second starts where the knob is";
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
  Frames(2);
  const float y = Piece()->transform().position().y;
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
  Frames(90);
  EXPECT_EQ(State(), int(States::Spawn));
  TapButton(TopDialog<SettingPopup>()->buttonClose);
  ASSERT_GE(RunUntilState(States::Input, 60), 0);
}

TEST_F(Dialogs, OpenSettingsHoldTheCameraClimb) {
  Launch();
  StartGame();
  // Park a piece in the spawn zone so that the climb has to go on.
  TapField();
  ASSERT_GE(RunUntilState(States::AdjustCamera, 600), 0);
  MapPiece* piece = Piece();
  piece->Stop();
  piece->transform().SetPosition(W().spawnPoint->position());
  Frames(3);
  ASSERT_EQ(State(), int(States::AdjustCamera));
  TapButton(S().settingButton);
  Frames(1);
  const float camY = W().camera->transform().position().y;
  Frames(60);
  EXPECT_EQ(W().camera->transform().position().y, camY);
  EXPECT_EQ(State(), int(States::AdjustCamera));
  TapButton(TopDialog<SettingPopup>()->buttonClose);
  Frames(40);
  EXPECT_GT(W().camera->transform().position().y, camY);
}

TEST_F(Dialogs, BackDuringPlayOpensTheSettingsAndDoesNothingOnTheOtherScreens) {
  Launch();
  Frames(30);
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
  Frames(2);
  const float y = Piece()->transform().position().y;
  Frames(60);
  EXPECT_EQ(State(), int(States::Fall));
  EXPECT_EQ(Piece()->transform().position().y, y) << "the game is paused";
  PressBack(); // the second Back closes them, and the game goes on
  Settle();
  EXPECT_EQ(Top(), nullptr);
  EXPECT_LT(Piece()->transform().position().y, y);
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
  for (int stored : {7, -1}) {
    SCOPED_TRACE(stored);
    const auto folder = NewFolder();
    Launch(1, folder);
    engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_COUNTRY, stored);
    Close();
    int warnings = 0;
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
  TapButton(S().settingButton);
  auto* setting = TopDialog<SettingPopup>();
  ASSERT_NE(setting, nullptr);
  Settle();
  for (const auto& l : setting->languageButtons)
    if (l.lang == "ja") TapButton(l.button);
  EXPECT_EQ(engine::Localization::Language(), "ja");
  EXPECT_EQ(engine::PlayerPrefs::GetString(LanguageSetting::KEY), "ja");
  auto label = [](const engine::Ref<engine::Button>& b) {
    return b->gameObject().GetComponentInChildren<engine::Text>(true)->text();
  };
  EXPECT_EQ(label(S().startButton), "スタート") << "the footer, hidden during play";
  EXPECT_EQ(label(S().rotateButton), "回転");
  EXPECT_EQ(setting->vibrationToggle->transform()
                .parent()
                ->gameObject()
                .GetComponentInChildren<engine::Text>()
                ->text(),
            "バイブレーション");
}

} // namespace
} // namespace Zavik::Test
