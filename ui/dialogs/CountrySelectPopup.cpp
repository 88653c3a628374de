#include "ui/dialogs/CountrySelectPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PopupManager.h"
#include "game/MapPieceManager.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik {
namespace {

using F = UI::UiFactory;
using P = UI::UiPalette;
constexpr int CELL_COUNT = 4;

CountrySelectCell* BuildCell(engine::Scene& scene, engine::Transform* card, int index) {
  const float x = index % 2 == 0 ? -190.0f : 190.0f;
  const float y = -200.0f - float(index / 2) * 330.0f;
  engine::Button* b = F::Button(scene, card, "Cell" + std::to_string(index),
                                {{0.5f, 1}, {x, y}, {340, 300}}, P::CardTint, 40);
  engine::Transform* tr = &b->transform();
  engine::Image* flag = F::Picture(scene, tr, "Flag", nullptr, {{0.5f, 1}, {0, -40}, {220, 132}});
  engine::Text* name = F::Label(scene, tr, "Name", "", 50, P::Ink, {{0.5f, 0}, {0, 30}, {300, 80}});
  auto* localized = name->gameObject().AddComponent<engine::LocalizedText>();
  engine::GameObject* check = F::Box(scene, tr, "Check", {{1, 1}, {-14, -14}, {76, 76}});
  F::Card(*check, P::Rotate, 38, false)->raycastTarget = false;
  F::Label(scene, &check->transform(), "Mark", "✓", 54, P::White, {{0.5f, 0.5f}, {0, 2}, {76, 76}});

  auto* cell = b->gameObject().AddComponent<CountrySelectCell>();
  cell->mainButton = b;
  cell->checkImageObject = check;
  cell->countryImage = flag;
  cell->countryName = localized;
  return cell;
}

} // namespace

void CountrySelectPopup::Init() {
  MapPieceManager* pieces = MapPieceManager::I();
  if (!pieces) return;
  if (const CountryModel* current = pieces->CurrentCountrySetting().Value())
    selectingCountry = current->Country;
  const std::vector<CountryModel>& models = pieces->CountryModels();
  for (size_t i = 0; i < countrySelectCells.size(); ++i) {
    CountrySelectCell* cell = countrySelectCells[i].get();
    if (!cell) continue;
    if (i < models.size())
      cell->Init(models[i], this, models[i].Country == selectingCountry);
    else
      cell->gameObject().SetActive(false);
  }
}

void CountrySelectPopup::OnCellClicked(const CountrySelectCell& selectedCell) {
  selectingCountry = selectedCell.Country();
  for (auto& c : countrySelectCells)
    if (CountrySelectCell* cell = c.get()) cell->SetSelected(cell == &selectedCell);
}

CountrySelectPopup* CountrySelectPopup::Open() {
  engine::Popup* p = engine::PopupManager::Create(TEMPLATE);
  auto* dialog = p ? p->GetComponent<CountrySelectPopup>() : nullptr;
  if (!dialog) return nullptr;
  dialog->Init();
  p->Show();
  return dialog;
}

void CountrySelectPopup::Start() {
  if (buttonClose)
    subscriptions.Add(buttonClose->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
      if (popup) popup->Hide();
    }));
  // The dialog's own closing (its close button, Back, the backdrop) starts the popup's hide, and
  // the choice takes effect then, not when the animation ends: a Start pressed in the hide's
  // frames plays the chosen country. Being destroyed with the scene or at quit publishes nothing.
  if (popup)
    subscriptions.Add(popup->OnHideStartedAsObservable().Subscribe([this](const engine::Unit&) {
      if (published) return;
      published = true;
      OnClosedMessage::Instance(selectingCountry).PublishGlobal();
    }));
}

void CountrySelectPopup::OnDestroy() {
  subscriptions.Dispose();
}

void CountrySelectPopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        UI::DialogParts d = F::Dialog(scene, parent, TEMPLATE, {860, 880}, "SelectCountry");
        d.popup->closeOnBackdrop = true;
        auto* dialog = d.root->AddComponent<CountrySelectPopup>();
        dialog->popup = d.popup;
        dialog->buttonClose = d.close;
        for (int i = 0; i < CELL_COUNT; ++i)
          dialog->countrySelectCells.push_back(BuildCell(scene, d.card, i));
        return d.root;
      });
}

} // namespace Zavik
