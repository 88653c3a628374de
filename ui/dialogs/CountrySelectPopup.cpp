#include "ui/dialogs/CountrySelectPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/MapPieceManager.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"
#include "ui/dialogs/WaitingDots.h"

namespace Zavik {
namespace {

using F = UI::UiFactory;
using P = UI::UiPalette;
// A cell for every country: the grid scrolls inside the card when they outgrow it.
constexpr int CELL_COUNT = Constants::kCountryCount;
constexpr int kColumns = 3;
constexpr float kCellW = 240, kCellH = 220, kSpacing = 20;
constexpr float kGridWidth = kColumns * kCellW + (kColumns - 1) * kSpacing;
// A little over three rows show at once, so a cut row tells the eye there is more below.
constexpr float kViewportH = 3.3f * (kCellH + kSpacing);
constexpr float kHeaderH = 180, kFooterH = 50;

CountrySelectCell* BuildCell(engine::Scene& scene, engine::Transform* grid, int index) {
  // The grid places the cell; the cell itself is a button, so a drag that starts on it still
  // reaches the scroll view (buttons take presses, not drags).
  engine::Button* b = F::Button(scene, grid, "Cell" + std::to_string(index),
                                {{0.5f, 1}, {0, 0}, {kCellW, kCellH}}, P::CardTint, 36);
  engine::Transform* tr = &b->transform();
  engine::Image* flag = F::Picture(scene, tr, "Flag", nullptr, {{0.5f, 1}, {0, -24}, {180, 108}});
  engine::Text* name = F::Label(scene, tr, "Name", "", 38, P::Ink, {{0.5f, 0}, {0, 18}, {224, 70}});
  name->minFontSize = 22;
  auto* localized = name->gameObject().AddComponent<engine::LocalizedText>();
  engine::GameObject* check = F::Box(scene, tr, "Check", {{1, 1}, {-10, -10}, {64, 64}});
  F::Card(*check, P::Rotate, 32, false)->raycastTarget = false;
  F::Label(scene, &check->transform(), "Mark", "✓", 46, P::White, {{0.5f, 0.5f}, {0, 2}, {64, 64}});
  // Over the dimmed flag while the country's shapes are on their way.
  engine::Text* dots =
      F::Label(scene, tr, "Waiting", ".", 64, P::Ink, {{0.5f, 1}, {0, -40}, {180, 80}});
  auto* waiting = dots->gameObject().AddComponent<UI::WaitingDots>();
  waiting->label = dots;
  dots->gameObject().SetActive(false);

  auto* cell = b->gameObject().AddComponent<CountrySelectCell>();
  cell->mainButton = b;
  cell->checkImageObject = check;
  cell->countryImage = flag;
  cell->countryName = localized;
  cell->waitingObject = &dots->gameObject();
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
    if (i < models.size()) {
      cell->Init(models[i], this, models[i].Country == selectingCountry);
      cell->SetWaiting(!pieces->HasShapes(models[i].Country));
    } else
      cell->gameObject().SetActive(false);
  }
  ShowSelectedRow();
}

void CountrySelectPopup::ShowSelectedRow() {
  if (!scroll) return;
  for (size_t i = 0; i < countrySelectCells.size(); ++i) {
    CountrySelectCell* cell = countrySelectCells[i].get();
    if (!cell || cell->Country() != selectingCountry) continue;
    // The marked country's row at the top of the view when it would be out of sight.
    const float rowTop = float(int(i) / kColumns) * (kCellH + kSpacing);
    if (rowTop + kCellH > kViewportH) scroll->SetScrollOffset({0, rowTop});
    return;
  }
}

void CountrySelectPopup::OnCellClicked(const CountrySelectCell& selectedCell) {
  selectingCountry = selectedCell.Country();
  // Cells are compared by address, so the clicked one gains the check mark and the others lose
  // theirs in the same pass.
  for (auto& c : countrySelectCells)
    if (CountrySelectCell* cell = c.get()) cell->SetSelected(cell == &selectedCell);
}

CountrySelectPopup* CountrySelectPopup::Open() {
  engine::Popup* p = engine::PopupManager::Create(TEMPLATE);
  auto* dialog = p ? p->GetComponent<CountrySelectPopup>() : nullptr;
  if (!dialog) return nullptr;
  // Filled before Show, so the dialog appears with its cells already bound and the current country
  // marked.
  dialog->Init();
  p->Show();
  return dialog;
}

void CountrySelectPopup::Start() {
  // A country whose shapes come in while the dialog is open shows as ready at once.
  if (MapPieceManager* pieces = MapPieceManager::I())
    subscriptions.Add(pieces->OnShapesArrived().Subscribe([this](Constants::Country country) {
      for (auto& c : countrySelectCells)
        if (CountrySelectCell* cell = c.get(); cell && cell->Country() == country)
          cell->SetWaiting(false);
    }));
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
  // Both listeners capture this component, so they end with it.
  subscriptions.Dispose();
}

void CountrySelectPopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        UI::DialogParts d =
            F::Dialog(scene, parent, TEMPLATE, {kGridWidth + 100, kHeaderH + kViewportH + kFooterH},
                      "SelectCountry");
        d.popup->closeOnBackdrop = true;
        auto* dialog = d.root->AddComponent<CountrySelectPopup>();
        dialog->popup = d.popup;
        dialog->buttonClose = d.close;
        // The grid of flags scrolls by drag inside the card below the title; the mask clips it.
        engine::GameObject* viewport =
            F::Fill(scene, d.card, "Viewport", true, 30, kFooterH, 30, kHeaderH);
        viewport->AddComponent<engine::RectMask>();
        // An invisible target: a drag or a wheel between the cells still reaches the view.
        viewport->AddComponent<engine::Image>(engine::Color{1, 1, 1, 0});
        auto* scroll = viewport->AddComponent<engine::ScrollRect>();
        scroll->movementType = engine::ScrollMovement::Elastic;
        engine::GameObject* content =
            F::Box(scene, &viewport->transform(), "Grid", {{0.5f, 1}, {0, 0}, {0, 0}});
        auto* grid = content->AddComponent<engine::GridLayout>();
        grid->cellSize = {kCellW, kCellH};
        grid->spacing = {kSpacing, kSpacing};
        grid->columns = kColumns;
        grid->paddingTop = 0;
        grid->paddingBottom = 10;
        scroll->content = &engine::GetRectTransform(*content);
        dialog->scroll = scroll;
        for (int i = 0; i < CELL_COUNT; ++i)
          dialog->countrySelectCells.push_back(BuildCell(scene, &content->transform(), i));
        return d.root;
      });
}

} // namespace Zavik
