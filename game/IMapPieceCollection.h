#pragma once
// IMapPieceCollection: what the pieces and the piece manager need of the
// collection record (MapPieceCollectionManager implements it): loading it
// for the catalogue, and whether a region has been landed before.

#include <vector>

#include "data/Country.h"
#include "game/CountryModel.h"

namespace Zavik {

class IMapPieceCollection {
public:
  virtual ~IMapPieceCollection() = default;
  /// Rebuilds the record from the store, one entry per catalogue entry.
  virtual void LoadProgress(const std::vector<CountryModel>& countrySettings) = 0;
  /// Whether region `id` of `country` has been collected.
  virtual bool IsCollected(Constants::Country country, int id) const = 0;
};

} // namespace Zavik
