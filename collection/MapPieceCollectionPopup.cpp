#include "collection/MapPieceCollectionPopup.h"

#include <string>

#include "collection/MapPieceCollectionManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik {

using UI::UiFactory;
using UI::UiPalette;

namespace {
constexpr int kColumns = 3;
constexpr float kSpacingX = 20, kSpacingY = 24;
constexpr float kGridWidth = kColumns * MapPieceCollectionCell::WIDTH + (kColumns - 1) * kSpacingX;
// The card keeps this much of the screen around it on every shape, so the book grows with
// tall phones and still fits a tablet.
constexpr float kInsetSide = 40, kInsetTop = 150, kInsetBottom = 110;
// Title and count above the grid.
constexpr float kHeaderHeight = 270;

bool Collected(const CountryCollectionProgressModel& model, const StateSetting& s) {
  if (const MapPieceCollectionManager* manager = MapPieceCollectionManager::I())
    return manager->IsCollected(s.Country, s.StateID);
  return s.StateID >= 0 && s.StateID < model.CountList.Count() && model.CountList[s.StateID] > 0;
}
} // namespace

void MapPieceCollectionPopup::Init(const CollectionDict& dict, Constants::Country initialCountry) {
  collectionDict = dict;
  auto it = collectionDict.find(initialCountry);
  if (it == collectionDict.end()) return;
  const CountryCollectionProgressModel& model = it->second;
  if (progressText)
    progressText->SetText(std::to_string(model.CollectionCount()) + "/" +
                          std::to_string(model.StateTotalCount()));
  if (countryIcon) countryIcon->SetSprite(UI::UiSprites::CountryIcon(model.CountryModel()));
  MapPieceCollectionCell* source = sourceCell.get();
  if (!source) return;
  engine::Scene& scene = gameObject().scene();
  engine::Transform* grid = source->transform().parent();
  for (const StateSetting& s : model.CountryModel().StateSettingList) {
    MapPieceCollectionCell* cell = MapPieceCollectionCell::Build(scene, grid);
    cell->transform().SetLocalScale({1, 1, 1});
    cell->Init(s, Collected(model, s));
  }
  source->gameObject().SetActive(false);
}

std::vector<MapPieceCollectionCell*> MapPieceCollectionPopup::Cells() const {
  std::vector<MapPieceCollectionCell*> cells;
  const MapPieceCollectionCell* source = sourceCell.get();
  if (!source) return cells;
  for (engine::Transform* ch : source->transform().parent()->children()) {
    auto* cell = ch->gameObject().GetComponent<MapPieceCollectionCell>();
    if (cell && cell != source && !ch->gameObject().IsMarkedForDestroy()) cells.push_back(cell);
  }
  return cells;
}

void MapPieceCollectionPopup::Start() {
  if (!buttonClose) return;
  closeListener = buttonClose->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
    if (popup) popup->Hide();
  });
}

void MapPieceCollectionPopup::OnDestroy() {
  if (closeListener) closeListener->Dispose();
}

void MapPieceCollectionPopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        UI::DialogParts d =
            UiFactory::Dialog(scene, parent, TEMPLATE, {kGridWidth + 80, 1600}, "CollectionTitle");
        d.popup->closeOnBackdrop = true;
        engine::GetRectTransform(d.card->gameObject())
            .Stretch(kInsetSide, kInsetBottom, kInsetSide, kInsetTop);
        auto* book = d.root->AddComponent<MapPieceCollectionPopup>();
        book->popup = d.popup;
        book->buttonClose = d.close;

        engine::GameObject* header =
            UiFactory::Box(scene, d.card, "Header", {{0.5f, 1}, {0, -160}, {560, 90}});
        book->countryIcon = UiFactory::Picture(scene, &header->transform(), "Flag", nullptr,
                                               {{0, 0.5f}, {40, 0}, {130, 78}});
        engine::Text* count = UiFactory::Label(scene, &header->transform(), "Count", "", 64,
                                               UiPalette::Ink, {{1, 0.5f}, {-40, 2}, {340, 84}});
        count->alignment = engine::TextAnchor::MiddleRight;
        book->progressText = count;

        // The grid scrolls inside the card below the header; the mask keeps it there.
        engine::GameObject* viewport =
            UiFactory::Fill(scene, d.card, "Viewport", true, 20, 30, 20, kHeaderHeight);
        viewport->AddComponent<engine::RectMask>();
        auto* scroll = viewport->AddComponent<engine::ScrollRect>();
        scroll->movementType = engine::ScrollMovement::Elastic;
        // The scroll view hangs the grid from the viewport's top across its whole width; the
        // grid centres its columns in it.
        engine::GameObject* content =
            UiFactory::Box(scene, &viewport->transform(), "Grid", {{0.5f, 1}, {0, 0}, {0, 0}});
        auto* grid = content->AddComponent<engine::GridLayout>();
        grid->cellSize = {MapPieceCollectionCell::WIDTH, MapPieceCollectionCell::HEIGHT};
        grid->spacing = {kSpacingX, kSpacingY};
        grid->columns = kColumns;
        grid->paddingTop = 8;
        grid->paddingBottom = 24;
        scroll->content = &engine::GetRectTransform(*content);
        book->scroll = scroll;
        book->sourceCell = MapPieceCollectionCell::Build(scene, &content->transform());
        return d.root;
      });
}

} // namespace Zavik
