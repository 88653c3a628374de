/*
 * Connects a button to the country dialog and keeps its picture in step with the current country
 * setting.
 */
#include "ui/dialogs/CountrySelectButton.h"

#include "game/MapPieceManager.h"
#include "ui/dialogs/CountrySelectPopup.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik {

void CountrySelectButton::Start() {
  if (mainButton)
    subscriptions.Add(mainButton->OnClickAsObservable().Subscribe(
        [](const engine::Unit&) { CountrySelectPopup::Open(); }));
  if (MapPieceManager* pieces = MapPieceManager::I()) {
    subscriptions.Add(pieces->CurrentCountrySetting().Subscribe([this](const CountryModel* m) {
      // A null country leaves the last icon in place.
      if (countryImage && m) countryImage->SetSprite(UI::UiSprites::CountryIcon(*m));
    }));
  }
}

void CountrySelectButton::OnDestroy() {
  // The country listener captures this component directly, so it must not outlive it.
  subscriptions.Dispose();
}

} // namespace Zavik
