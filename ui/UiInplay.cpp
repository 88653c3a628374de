/*
 * Connects the in-play display to the game: the score stream writes the count, the rotate button
 * turns the current piece, and the settings button and Back both end in OpenSettings. Start makes
 * these connections and OnDestroy undoes them; Show and Hide leave them in place.
 */
#include "ui/UiInplay.h"

#include <string>

#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "game/GameManager.h"
#include "game/MapPieceManager.h"
#include "ui/UiResult.h"
#include "ui/dialogs/SettingPopup.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik::UI {

void UiInplay::Start() {
  if (GameManager* gm = GameManager::I(); gm && gm->Progress()) {
    subscriptions.Add(gm->Progress()->CountScore().Subscribe([this](const int& count) {
      if (scoreText) scoreText->SetText(std::to_string(count));
    }));
  }
  if (btnRotate) {
    subscriptions.Add(btnRotate->OnClickAsObservable().Subscribe([](const engine::Unit&) {
      if (GameManager* gm = GameManager::I()) gm->RotateCurrentPiece();
    }));
  }
  if (btnSetting) {
    subscriptions.Add(btnSetting->OnClickAsObservable().Subscribe(
        [this](const engine::Unit&) { OpenSettings(); }));
  }
  // Back during play, with no dialog open, opens the settings (and so pauses the game) as the
  // cog does, instead of leaving the game.
  engine::Ref<UiInplay> self(this);
  engine::PopupManager::SetBackFallback([self] { return self && self->TakesBack(); },
                                        [self] {
                                          if (self) self->OpenSettings();
                                        });
  // The count goes to zero as soon as a restart is asked for, without waiting for the progress
  // object to report a value.
  subscriptions.Add(
      UiResult::OnClickRestartMessage::ReceiveGlobal([this](UiResult::OnClickRestartMessage&) {
        if (scoreText) scoreText->SetText("0");
      }));
}

void UiInplay::OnDestroy() {
  subscriptions.Dispose();
  // The Back handlers are not part of the subscriptions, so they have to be cleared separately.
  engine::PopupManager::SetBackFallback({}, {});
}

// Back stands in for a press of the settings button, so it is taken only while that button could
// itself be pressed.
bool UiInplay::TakesBack() const {
  return uIView && uIView->IsVisible() && btnSetting &&
         btnSetting->gameObject().activeInHierarchy() && btnSetting->IsInteractable();
}

void UiInplay::OpenSettings() {
  // A fresh dialog every time: it starts from the current settings.
  engine::Popup* popup = engine::PopupManager::Create("SettingPopup");
  if (!popup) return;
  if (auto* setting = popup->GetComponent<SettingPopup>()) setting->Init();
  popup->Show();
}

// The country is read anew at each call, so a selection changed since the last one is picked up;
// with none selected the notice keeps its earlier icon.
void UiInplay::Show() {
  if (MapPieceManager* pieces = MapPieceManager::I()) {
    if (const CountryModel* country = pieces->CurrentCountrySetting().Value();
        country && collectionToaster)
      collectionToaster->Init(UiSprites::CountryIcon(*country));
  }
  uIView->Show();
}

void UiInplay::Hide() {
  uIView->Hide();
}

} // namespace Zavik::UI
