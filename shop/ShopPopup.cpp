/*
 * Runs the shop dialog from opening to close. Open creates it and calls Show, which fills the
 * balance and sizes the list; the list then asks OnGetItemByIndex for rows, whose cells are bound
 * to articles. Start wires the buttons, the live balance, the toaster and the cells' click
 * messages. A click arrives as a global message and OnItemClicked acts on the state it carries:
 * equip, start BuyItemProcess, or report too few coins. Cells are never updated directly on a
 * click; they follow the messages published here and by the purchase.
 */
#include "shop/ShopPopup.h"

#include <stdexcept>
#include <string>

#include "data/CoinRepository.h"
#include "data/UserRepository.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/PopupManager.h"
#include "shop/ShopDataManager.h"
#include "shop/ShopItemRow.h"

namespace Zavik {
namespace {
using State = ShopItem::ShopItemState;

} // namespace

ShopPopup::ShopPopup()
    : getUserCoinUseCase(std::make_shared<GetCoinUseCase>(std::make_shared<CoinRepository>())),
      getUserUseCase(std::make_shared<GetUserUseCase>(std::make_shared<UserRepository>())),
      equipGroundUseCase(std::make_shared<EquipGroundUseCase>(std::make_shared<UserRepository>())) {
}

ShopPopup* ShopPopup::Open() {
  engine::Popup* p = engine::PopupManager::Create(TEMPLATE);
  auto* dialog = p ? p->GetComponent<ShopPopup>() : nullptr;
  if (!dialog) return nullptr;
  dialog->Show();
  return dialog;
}

void ShopPopup::Show() {
  isCurrentGroundChanged = false;
  if (haveCoinText) haveCoinText->SetText(std::to_string(getUserCoinUseCase->Execute({}).Value()));
  ShopDataManager* shop = ShopDataManager::I();
  listItemTotalCount = shop ? static_cast<int>(shop->ItemDataList().size()) : 0;
  // Rounds up so that an odd last article still gets a row: 5 articles give 2 full rows plus 1, so
  // 3.
  const int rows = listItemTotalCount / ITEM_COUNT_PER_ROW +
                   (listItemTotalCount % ITEM_COUNT_PER_ROW != 0 ? 1 : 0);
  if (loopListView)
    loopListView->Init(rows, [this](engine::ScrollList& list, int index) {
      return OnGetItemByIndex(list, index);
    });
  if (uiPopup) uiPopup->Show();
}

void ShopPopup::Start() {
  if (closeButton)
    subscriptions.Add(
        closeButton->OnClickAsObservable().Subscribe([this](const engine::Unit&) { Close(); }));
  // Back closes the shop as its close button does.
  if (uiPopup) uiPopup->onBack = [this] { Close(); };
  std::shared_ptr<User> user = getUserUseCase->Execute({});
  if (user) {
    // The ground to compare against at close. Equipping another sets the flag and going back
    // clears it: from 3 to 5 gives true, then 5 to 3 gives false.
    currentGroundId = user->CurrentGroundId().Value();
    subscriptions.Add(user->CurrentGroundId().Subscribe(
        [this](int id) { isCurrentGroundChanged = id != currentGroundId; }));
  }
  subscriptions.Add(getUserCoinUseCase->Execute({}).Subscribe([this](int coin) {
    if (haveCoinText) haveCoinText->SetText(std::to_string(coin));
  }));
  if (engine::Popup* toast = engine::PopupManager::Create(Toaster::TEMPLATE)) {
    toasterPopup = toast;
    toasterController = toast->GetComponent<Toaster>();
  }
  subscriptions.Add(ShopItem::SelectedButNotEnoughCoinEvent::ReceiveGlobal(
      [this](ShopItem::SelectedButNotEnoughCoinEvent&) {
        if (closed) return;
        if (Toaster* t = toasterController.get())
          t->Show(engine::Localization::Translate("NotEnoughCoins"));
      }));
  // Another shop's cells are not ours: a shop still hiding when the next one opens must not
  // answer that shop's clicks too. A closing shop answers none.
  subscriptions.Add(ShopItem::OnClickedEvent::ReceiveGlobal([this](ShopItem::OnClickedEvent& e) {
    const ShopItem* cell = ShopItem::Clicking();
    // A click message published outside a cell's button handler has no cell to check, so it is
    // accepted.
    if (closed || (cell && !cell->transform().IsChildOf(&transform()))) return;
    OnItemClicked(e.ShopItemData(), e.State());
  }));
}

void ShopPopup::OnDestroy() {
  subscriptions.Dispose();
  // The toaster is this dialog's own; it is kept across its messages, not beyond the dialog.
  if (engine::Popup* toast = toasterPopup.get()) engine::Destroy(&toast->holder());
}

void ShopPopup::Close() {
  if (closed || !uiPopup) return;
  // Set before anything else, so a second close, by button or Back, returns early and
  // OnClosedEvent goes out once.
  closed = true;
  // The message belongs to the shop: it goes with it rather than outlive it on the screen.
  if (engine::Popup* toast = toasterPopup.get()) toast->HideImmediately();
  uiPopup->Hide();
  OnClosedEvent::Instance(isCurrentGroundChanged).PublishGlobal();
}

engine::GameObject* ShopPopup::OnGetItemByIndex(engine::ScrollList& list, int index) {
  if (index < 0) return nullptr;
  engine::GameObject* go = list.NewListViewItem(ShopItemRow::TEMPLATE);
  auto* row = go ? go->GetComponent<ShopItemRow>() : nullptr;
  // A row object without the ShopItemRow component is handed to the list as it is, with no cells
  // bound.
  if (!row) return go;
  ShopDataManager* shop = ShopDataManager::I();
  const auto& cells = row->ShopItemList();
  for (int p = 0; p < static_cast<int>(cells.size()); ++p) {
    ShopItem* cell = cells[static_cast<size_t>(p)].get();
    if (!cell) continue;
    // With 5 articles, row 2 maps its cells to 4 and 5; 4 is the last article, and 5 is past the
    // end, so that cell is hidden.
    const int itemIndex = index * ITEM_COUNT_PER_ROW + p;
    const ShopItemData* item =
        shop && itemIndex < listItemTotalCount ? shop->GetItemDataByIndex(itemIndex) : nullptr;
    if (item)
      cell->Init(*item);
    else
      cell->gameObject().SetActive(false);
  }
  return go;
}

void ShopPopup::OnItemClicked(const ShopItemData& itemData, State state) {
  switch (state) {
  case State::OwnedSelected:
    break;
  case State::OwnedNotSelected:
    // Cells move their selected mark on this message, not on the stored ground, so each equip here
    // is paired with one.
    ShopItem::SelectionChangedEvent::Instance(itemData, State::OwnedNotSelected).PublishGlobal();
    equipGroundUseCase->Execute(itemData.ToGroundId());
    break;
  case State::CanBuy:
    // A second sequence while the first waits could sell the same article twice.
    if (buying) break;
    buying = true;
    engine::Forget(BuyItemProcess(itemData, state), "ShopPopup.BuyItemProcess",
                   engine::Ref<engine::Object>(&gameObject()));
    break;
  case State::NotEnoughCoin:
    // Comes back to this dialog through its own subscription in Start, which shows the toaster.
    ShopItem::SelectedButNotEnoughCoinEvent::Instance(itemData, State::NotEnoughCoin)
        .PublishGlobal();
    break;
  default:
    throw std::out_of_range("ShopPopup: state " + std::to_string(int(state)));
  }
}

std::string ShopPopup::ConfirmText(const ShopItemData& itemData) {
  // "Buy {0} for {1} coins?": the ground's name and its price, in the player's language.
  const std::string name =
      engine::Localization::Translate("Ground/" + std::to_string(itemData.ToGroundId()));
  return engine::Localization::Fill(engine::Localization::Translate(CONFIRM_TERM),
                                    {name, std::to_string(itemData.Price)});
}

// The article is taken by value because the coroutine outlives the click that started it; a
// reference could dangle while the player decides.
engine::Task<void> ShopPopup::BuyItemProcess(ShopItemData itemData, State state) {
  // The flag is cleared however the sequence ends, also when the dialog goes first.
  struct Done {
    engine::Ref<ShopPopup> self;
    ~Done() {
      if (ShopPopup* p = self.get()) p->buying = false;
    }
  } done{this};
  // A "no" and an unset askConfirm both end here, before any coins or items are touched.
  if (!askConfirm || !co_await askConfirm(ConfirmText(itemData))) co_return;
  ShopDataManager* shop = ShopDataManager::I();
  // Buy checks balance and ownership again, as both may have changed while the question was open;
  // a refusal also leaves the equipped ground alone.
  if (!shop || !shop->Buy(itemData)) co_return;
  // Must follow Buy: its OnBuy message makes the cells in use judge themselves again, and the
  // bought one, not yet equipped, becomes OwnedNotSelected. This message then turns it to
  // OwnedSelected and the former one back. The state passed is still the one clicked, CanBuy, but
  // the cells read just the article.
  ShopItem::SelectionChangedEvent::Instance(itemData, state).PublishGlobal();
  equipGroundUseCase->Execute(itemData.ToGroundId());
}

} // namespace Zavik
