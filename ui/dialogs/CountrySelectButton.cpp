#include "ui/dialogs/CountrySelectButton.h"

#include "engine/core/Log.h"
#include "game/MapPieceManager.h"
#include "ui/dialogs/NoticePopup.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik {

void CountrySelectButton::Start() {
  if (mainButton) {
    subscriptions.Add(mainButton->OnClickAsObservable().Subscribe([](const engine::Unit&) {
      // The selection dialog comes with the dialogs; until then the press says so.
      engine::Log::Info("country selection: the dialog is not available yet");
      UI::NoticePopup::Open("SelectCountry", "ComingSoon");
    }));
  }
  if (MapPieceManager* pieces = MapPieceManager::I()) {
    subscriptions.Add(pieces->CurrentCountrySetting().Subscribe([this](const CountryModel* m) {
      if (countryImage && m) countryImage->SetSprite(UI::UiSprites::CountryIcon(*m));
    }));
  }
}

void CountrySelectButton::OnDestroy() {
  subscriptions.Dispose();
}

} // namespace Zavik
