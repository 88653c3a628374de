/*
 * Fills a collection book from a copy of the progress records and ties its close button to the
 * popup. Init writes the count and flag, then adds one cell per region beside the template cell,
 * with Collected deciding between picture and question mark. Cells later reads that same grid
 * back. The click listener made in Start lasts until OnDestroy disposes it.
 */
#include "collection/MapPieceCollectionPopup.h"

#include <string>

#include "collection/MapPieceCollectionManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteCache.h"

namespace Zavik {

namespace {
// The live manager's answer comes first; the model's own list decides only when there is no
// manager, and there an id outside the list counts as not collected.
bool Collected(const CountryCollectionProgressModel& model, const StateSetting& s) {
  if (const MapPieceCollectionManager* manager = MapPieceCollectionManager::I())
    return manager->IsCollected(s.Country, s.StateID);
  return s.StateID >= 0 && s.StateID < model.CountList.Count() && model.CountList[s.StateID] > 0;
}
} // namespace

void MapPieceCollectionPopup::Init(const CollectionDict& dict, Constants::Country initialCountry) {
  // The book keeps its own copy, so `model` below refers into this member and not into the
  // caller's map.
  collectionDict = dict;
  auto it = collectionDict.find(initialCountry);
  if (it == collectionDict.end()) return;
  const CountryCollectionProgressModel& model = it->second;
  if (progressText)
    progressText->SetText(std::to_string(model.CollectionCount()) + "/" +
                          std::to_string(model.StateTotalCount()));
  if (countryIcon)
    countryIcon->SetSprite(engine::SpriteCache::Get(model.CountryModel().IconPath()));
  MapPieceCollectionCell* source = sourceCell.get();
  if (!source || !buildCell) return;
  engine::Scene& scene = gameObject().scene();
  engine::Transform* grid = source->transform().parent();
  for (const StateSetting& s : model.CountryModel().StateSettingList) {
    MapPieceCollectionCell* cell = buildCell(scene, grid);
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
    // The template is a child of the same grid, so it has to be left out by identity.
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

} // namespace Zavik
