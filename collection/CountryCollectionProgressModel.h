#pragma once
// CountryCollectionProgressModel: one country's collection record, one entry
// per region indexed by StateID (0 = not collected, 1 = collected).

#include <algorithm>
#include <cstdint>

#include "common/List.h"
#include "game/CountryModel.h"

namespace Zavik {

class CountryCollectionProgressModel {
public:
  /// A record for `model`'s regions; CountList is filled in by the loader.
  explicit CountryCollectionProgressModel(Zavik::CountryModel model)
      : stateTotalCount(static_cast<int>(model.StateSettingList.size())),
        countryModel(std::move(model)) {}

  /// Number of regions of the country when the record was made.
  int StateTotalCount() const { return stateTotalCount; }
  /// The country's catalogue entry.
  const Zavik::CountryModel& CountryModel() const { return countryModel; }
  /// Number of the country's regions whose entry is greater than 0. Entries beyond the
  /// region count (kept from an older catalogue) are not counted, so the count never exceeds
  /// StateTotalCount.
  int CollectionCount() const {
    int n = 0;
    const int32_t end = std::min<int32_t>(CountList.Count(), stateTotalCount);
    for (int32_t i = 0; i < end; ++i) n += CountList[i] > 0;
    return n;
  }

  /// One entry per region. The stored list may be longer than the catalogue (regions removed
  /// since it was written); those extra entries are kept and written back as they were.
  Common::List<int32_t> CountList;

private:
  int stateTotalCount;
  Zavik::CountryModel countryModel;
};

} // namespace Zavik
