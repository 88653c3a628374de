#pragma once
// ShopPopup: the shop dialog — the coin balance, and the catalogue as a
// scrolling list of rows of two cells. A click on an owned ground equips it; a
// click on an affordable article asks "Buy <ground> for <price> coins?" and buys it on Yes (and
// equips it); a click on one the balance does not cover shows the
// "NotEnoughCoins" toaster. Closing it publishes OnClosedEvent with whether
// the equipped ground now differs from the one at opening.
//
// One buying sequence runs at a time: a click on another affordable article
// while the confirmation waits is ignored (it could only be a second charge).
//
//   ShopPopup::Open();  // what the shop button does

#include <functional>
#include <memory>
#include <string>

#include "common/BrokerMessage.h"
#include "data/EquipGroundUseCase.h"
#include "data/GetCoinUseCase.h"
#include "data/GetUserUseCase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "shop/ShopItem.h"
#include "shop/Toaster.h"

namespace Zavik {

class ShopPopup : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "ShopPopup";
  /// Cells per row.
  static constexpr int ITEM_COUNT_PER_ROW = 2;
  /// The confirmation's term: "Buy {0} for {1} coins?" with the ground's name and price.
  static constexpr const char* CONFIRM_TERM = "ConfirmBuyItem";
  /// The confirmation's text for an article, in the current language.
  static std::string ConfirmText(const ShopItemData& itemData);

  /// The dialog was closed; whether the equipped ground changed while it was open.
  class OnClosedEvent : public Common::BrokerMessage<OnClosedEvent, bool> {
  public:
    bool IsMyCharaChanged() const { return param1; }
  };

  /// Creates its use cases, each over a new repository.
  ShopPopup();

  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> haveCoinText;
  engine::Ref<engine::Popup> uiPopup;
  engine::Ref<engine::ScrollList> loopListView;

  /// Fills the freshly created dialog (balance, list) and shows it.
  void Show();
  /// Creates a new dialog and shows it; nullptr when the template is missing.
  static ShopPopup* Open();
  /// Asks the player to confirm with `body`; true for Yes. Set by the template (the dialogs'
  /// yes/no popup); without it nothing is bought.
  std::function<engine::Task<bool>(std::string body)> askConfirm;

  bool IsCurrentGroundChanged() const { return isCurrentGroundChanged; }
  /// True while a buying sequence waits for its answer or runs.
  bool IsBuying() const { return buying; }
  /// The dialog's toaster (made before its first frame).
  Toaster* ToasterController() const { return toasterController.get(); }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::GameObject* OnGetItemByIndex(engine::ScrollList& list, int index);
  void OnItemClicked(const ShopItemData& itemData, ShopItem::ShopItemState state);
  engine::Task<void> BuyItemProcess(ShopItemData itemData, ShopItem::ShopItemState state);
  void Close();

  bool isCurrentGroundChanged = false;
  int currentGroundId = 0;
  engine::Ref<engine::Popup> toasterPopup;
  engine::Ref<Toaster> toasterController;
  std::shared_ptr<IGetCoinUseCase> getUserCoinUseCase;
  std::shared_ptr<IGetUserUseCase> getUserUseCase;
  std::shared_ptr<IEquipGroundUseCase> equipGroundUseCase;
  int listItemTotalCount = 0;
  bool buying = false;
  bool closed = false;
  engine::CompositeDisposable subscriptions;
};

} // namespace Zavik
