#include "collection/MapPieceCollectionManager.h"

#include <algorithm>

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/MapPiece.h"
#include "game/MapPieceManager.h"
#include "game/MyEvents.h"

namespace Zavik {

void MapPieceCollectionManager::LoadProgress(const std::vector<CountryModel>& countrySettings) {
  collectionDict.clear();
  for (const CountryModel& c : countrySettings) {
    CountryCollectionProgressModel model(c);
    const int n = model.StateTotalCount();
    const std::string key = SaveDataKeys::GetCollectionKey(c.Country);
    Common::List<int32_t> list = SaveDataExtension::LoadList(key, MaxSlots(n));
    if (list.Count() == 0) {
      list = Common::List<int32_t>::WithCount(n);
      // A stored value the load could not use is kept aside by now: replaced at once by a list
      // of the catalogue's size, it is never handled again by a later save.
      if (engine::PlayerPrefs::HasKey(key)) SaveDataExtension::SaveList(key, list, MaxSlots(n));
    } else {
      // Regions added to the catalogue since the list was stored start uncollected; entries
      // beyond the catalogue stay as they are and are written back unchanged.
      while (list.Count() < n) list.Add(0);
    }
    model.CountList = std::move(list);
    collectionDict.insert_or_assign(c.Country, std::move(model));
  }
}

bool MapPieceCollectionManager::IsCollected(Constants::Country country, int id) const {
  auto it = collectionDict.find(country);
  if (it == collectionDict.end()) return false;
  const auto& list = it->second.CountList;
  return id >= 0 && id < list.Count() && list[id] > 0;
}

int32_t MapPieceCollectionManager::MaxSlots(int regions) {
  // Room for a catalogue that grows and for the doubling of a list grown entry by entry; a
  // list far longer than that was never written by the game and is kept aside as damaged.
  return std::max(4 * regions, 16);
}

void MapPieceCollectionManager::SaveProgress() {
  for (const auto& [country, model] : collectionDict)
    SaveDataExtension::SaveList(SaveDataKeys::GetCollectionKey(country), model.CountList,
                                MaxSlots(model.StateTotalCount()));
}

void MapPieceCollectionManager::UpdateCollection(MapPiece& piece) {
  const StateSetting& setting = piece.StateSetting();
  auto it = collectionDict.find(setting.Country);
  if (it == collectionDict.end()) return;
  CountryCollectionProgressModel& model = it->second;
  const int id = setting.StateID;
  if (id < 0 || id >= model.CountList.Count() || model.CountList[id] != 0) return;
  model.CountList.Set(id, 1);
  SaveProgress();
  OnIncrementCount::Instance(model.CollectionCount(), model.StateTotalCount()).PublishGlobal();
}

void MapPieceCollectionManager::Start() {
  // The record is kept for the whole run; the manager lives as long as the scene, so ending
  // the subscriptions with it changes nothing for the game and keeps a later scene safe.
  subscriptions.Add(
      MyEvents::MapPieceFallStopEvent::ReceiveGlobal([this](MyEvents::MapPieceFallStopEvent& e) {
        if (MapPiece* piece = e.MapPiece()) UpdateCollection(*piece);
      }));
  if (MapPieceManager* pieces = MapPieceManager::I()) {
    subscriptions.Add(pieces->CurrentCountrySetting().Subscribe(
        [this](const CountryModel* entry) { ShowProgress(entry); }));
  }
}

void MapPieceCollectionManager::ShowProgress(const CountryModel* country) {
  if (!country || !_uiCollectionProgress) return;
  auto it = collectionDict.find(country->Country);
  if (it != collectionDict.end())
    _uiCollectionProgress->Show(it->second.CollectionCount(), it->second.StateTotalCount());
}

void MapPieceCollectionManager::OnDestroy() {
  subscriptions.Clear();
}

void MapPieceCollectionManager::SetAll(int32_t value) {
  for (auto& [country, model] : collectionDict)
    for (int32_t i = 0; i < model.CountList.Count(); ++i) model.CountList.Set(i, value);
  SaveProgress();
  // The progress button shows the new count at once, not at the next change of country.
  if (MapPieceManager* pieces = MapPieceManager::I())
    ShowProgress(pieces->CurrentCountrySetting().Value());
}

void MapPieceCollectionManager::DebugInitList() {
  SetAll(0);
}

void MapPieceCollectionManager::DebugCompleteList() {
  SetAll(1);
}

} // namespace Zavik
