#pragma once
// MapPieceCollectionPopup: the collection book — the selected country's flag,
// its collected count over its regions and a scrolling grid with one cell per
// region (MapPieceCollectionCell). Each opening makes a fresh book from the
// "MapPieceCollectionPopup" template and fills it once; its close button (or
// a press beside it) closes it, and a closed book is destroyed.

#include <functional>
#include <map>
#include <vector>

#include "collection/CountryCollectionProgressModel.h"
#include "collection/MapPieceCollectionCell.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Constants.h"

namespace Zavik {

class MapPieceCollectionPopup : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "MapPieceCollectionPopup";
  using CollectionDict = std::map<Constants::Country, CountryCollectionProgressModel>;

  /// Shows "{0}/{1}" for the country.
  engine::Ref<engine::Text> progressText;
  /// The template cell in the grid: cloned once per region, then hidden.
  engine::Ref<MapPieceCollectionCell> sourceCell;
  /// The country's flag.
  engine::Ref<engine::Image> countryIcon;
  /// The collection the book was opened with.
  CollectionDict collectionDict;

  engine::Ref<engine::Popup> popup;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::ScrollRect> scroll;
  /// Makes one cell under the grid (set by the template, which also made `sourceCell` with it).
  std::function<MapPieceCollectionCell*(engine::Scene&, engine::Transform*)> buildCell;

  /// Fills the book for `initialCountry`: count, flag and one cell per region in catalogue
  /// order. Nothing for a country the collection does not know.
  void Init(const CollectionDict& dict, Constants::Country initialCountry);
  /// The cells made by Init, in catalogue order.
  std::vector<MapPieceCollectionCell*> Cells() const;

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::DisposablePtr closeListener;
};

} // namespace Zavik
