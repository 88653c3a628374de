#pragma once
// CountrySelectPopup: the country selection dialog. A click on a cell only
// marks its country; the choice takes effect when the dialog goes away, which
// publishes OnClosedMessage once with the country marked. A dialog torn down
// with the scene or at quit publishes nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ScrollRect.h"
#include "game/Constants.h"
#include "game/ScreenMessages.h"
#include "ui/dialogs/CountrySelectCell.h"

namespace Zavik {

class CountrySelectPopup : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "CountrySelectPopup";
  /// The dialog went away with `SelectedCountry` marked (declared with the game, which acts on
  /// it).
  using OnClosedMessage = ScreenMessages::OnClosedMessage;

  engine::Ref<engine::Popup> popup;
  engine::Ref<engine::Button> buttonClose;
  /// Authored cells, at least as many as the catalogue has countries.
  std::vector<engine::Ref<CountrySelectCell>> countrySelectCells;
  /// The scroll view the cells' grid moves in.
  engine::Ref<engine::ScrollRect> scroll;

  /// The country marked in the dialog.
  Constants::Country SelectingCountry() const { return selectingCountry; }
  /// Fills the cells from the catalogue in its order, marks the current country and
  /// deactivates the cells left over.
  void Init();
  /// Marks the clicked cell's country (nothing is stored yet).
  void OnCellClicked(const CountrySelectCell& selectedCell);
  /// Creates a fresh dialog, fills it and shows it; nullptr when the template is missing.
  static CountrySelectPopup* Open();
  /// Registers the "CountrySelectPopup" template (a scrolling grid, a cell per country).
  static void RegisterTemplate();

private:
  /// Scrolls the grid so that the marked country's cell is in view.
  void ShowSelectedRow();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  Constants::Country selectingCountry = Constants::Country::USA;
  bool published = false;
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik
