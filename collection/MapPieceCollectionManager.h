#pragma once
// MapPieceCollectionManager: the per-country record of the regions landed at
// least once ("Zukan"). Loads it at start-up, marks a region when its piece
// comes to rest, saves, and announces every first landing.

#include <map>
#include <vector>

#include "collection/CountryCollectionProgressModel.h"
#include "collection/UiCollectionProgress.h"
#include "common/BrokerMessage.h"
#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/CountryModel.h"
#include "game/IMapPieceCollection.h"

namespace Zavik {

class MapPiece;

class MapPieceCollectionManager : public Common::Singleton<MapPieceCollectionManager>,
                                  public IMapPieceCollection {
public:
  /// A region was collected for the first time: the country's new count and its total.
  class OnIncrementCount : public Common::BrokerMessage<OnIncrementCount, int, int> {
  public:
    int CollectionCount() const { return param1; }
    int TotalCollectionCount() const { return param2; }
  };

  /// Rebuilds CollectionDict from the store: one record per catalogue entry, padded with zeros
  /// up to the country's region count.
  void LoadProgress(const std::vector<CountryModel>& countrySettings) override;
  /// Whether region `id` of `country` is collected; false for an unknown country or an id
  /// outside the stored list.
  bool IsCollected(Constants::Country country, int id) const override;
  /// Every country's record.
  const std::map<Constants::Country, CountryCollectionProgressModel>& CollectionDict() const {
    return collectionDict;
  }
  /// Marks every region of every country as not collected, and saves.
  void DebugInitList();
  /// Marks every region of every country as collected, and saves.
  void DebugCompleteList();

  /// The collection progress button (set in the scene).
  engine::Ref<UiCollectionProgress> _uiCollectionProgress;

  /// Starts after the piece manager, which loads the record this one reads.
  int ExecutionOrder() const override { return engine::StartOrder::MapPieceCollectionManager; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void UpdateCollection(MapPiece& piece);
  void SaveProgress();
  /// The most slots a stored collection list of a country with `regions` regions may have.
  static int32_t MaxSlots(int regions);
  void SetAll(int32_t value);
  /// Shows `country`'s count on the progress button (nothing without one or the button).
  void ShowProgress(const CountryModel* country);

  std::map<Constants::Country, CountryCollectionProgressModel> collectionDict;
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik
