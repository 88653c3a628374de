/*
 * Shows one country in the selection popup and passes clicks on to that popup. Init binds the cell
 * to a country and may be called again to rebind it; the cell does not change its own selection on
 * a click but leaves that to OnCellClicked.
 */
#include "ui/dialogs/CountrySelectCell.h"

#include "engine/ui/Text.h"
#include "ui/dialogs/CountrySelectPopup.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik {

void CountrySelectCell::Init(const CountryModel& countryModel, CountrySelectPopup* parent,
                             bool isSelected) {
  gameObject().SetActive(true);
  country = countryModel.Country;
  if (countryImage) countryImage->SetSprite(UI::UiSprites::CountryIcon(countryModel));
  // The term is built from the enum's name, so renaming a country's enumerator also changes the
  // localization key looked up here.
  if (countryName) countryName->SetTerm("Country/" + std::string(EnumName(country)));
  countrySelectPopup = parent;
  SetSelected(isSelected);
  // A cell bound again keeps one listener.
  if (clickListener) clickListener->Dispose();
  if (mainButton)
    clickListener = mainButton->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
      // The popup is looked up at the time of the click, and nothing happens if the reference is
      // empty by then.
      if (CountrySelectPopup* p = countrySelectPopup.get()) p->OnCellClicked(*this);
    });
}

void CountrySelectCell::SetSelected(bool isSelected) {
  if (checkImageObject) checkImageObject->SetActive(isSelected);
}

void CountrySelectCell::SetWaiting(bool isWaiting) {
  waiting = isWaiting;
  if (waitingObject) waitingObject->SetActive(isWaiting);
  if (countryImage) countryImage->SetAlpha(isWaiting ? 0.35f : 1.0f);
  if (countryName)
    if (auto* text = countryName->GetComponent<engine::Text>())
      text->SetAlpha(isWaiting ? 0.45f : 1.0f);
}

void CountrySelectCell::OnDestroy() {
  if (clickListener) clickListener->Dispose();
}

} // namespace Zavik
