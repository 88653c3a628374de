/*
 * Binds one catalogue article to a cell and keeps what it shows in step with ownership, balance
 * and the equipped ground. Init stores the article, fills the texts and icon, then judges the
 * state and switches on the view that fits it. Start subscribes to the cell's own button, whose
 * click is published with the article and state, and to the selection and purchase messages, which
 * change the state later. Those handlers do nothing until Init has bound the cell.
 */
#include "shop/ShopItem.h"

#include <stdexcept>
#include <string>

#include "data/CoinRepository.h"
#include "data/UserRepository.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/SpriteCache.h"
#include "shop/ShopDataManager.h"

namespace Zavik {

ShopItem::ShopItem()
    : _getUserCoinUseCase(std::make_shared<GetCoinUseCase>(std::make_shared<CoinRepository>())),
      _getUserUseCase(std::make_shared<GetUserUseCase>(std::make_shared<UserRepository>())) {}

namespace {
// Holds a cell only during the publish in Start's button handler, so a receiver must read it then
// and not keep it for later.
const ShopItem* g_clicking = nullptr;
} // namespace

const ShopItem* ShopItem::Clicking() {
  return g_clicking;
}

void ShopItem::Start() {
  if (_btn)
    subscriptions.Add(_btn->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
      if (!bound) return;
      // A receiver may set off another cell's click, so the earlier pointer is put back afterwards
      // rather than cleared.
      const ShopItem* outer = g_clicking;
      g_clicking = this;
      OnClickedEvent::Instance(_itemData, _state).PublishGlobal();
      g_clicking = outer;
    }));
  subscriptions.Add(SelectionChangedEvent::ReceiveGlobal(
      [this](SelectionChangedEvent& e) { OnItemSelected(e.ShopItemData()); }));
  // Only a cell in use is judged again: a spare cell of the last row, or a row the list keeps
  // for reuse, must stay out of sight.
  subscriptions.Add(ShopDataManager::OnBuy::ReceiveGlobal([this](ShopDataManager::OnBuy&) {
    if (bound && gameObject().activeInHierarchy()) Init(_itemData);
  }));
}

void ShopItem::OnDestroy() {
  subscriptions.Dispose();
}

void ShopItem::Init(const ShopItemData& dat) {
  // The purchase handler passes _itemData itself, so `dat` can be this very member and the
  // assignment must tolerate that.
  _itemData = dat;
  bound = true;
  gameObject().SetActive(true);
  // The one free article is every player's from the start; its price would read "0".
  const std::string price =
      dat.Price == 0 ? engine::Localization::Translate("Free") : std::to_string(dat.Price);
  if (_notEnoughCoinText) _notEnoughCoinText->SetText(price);
  if (_canBuyText) _canBuyText->SetText(price);
  if (_itemImage) _itemImage->SetSprite(engine::SpriteCache::Get(dat.Icon));
  if (_nameText) _nameText->SetTerm("Ground/" + std::to_string(dat.ToGroundId()));
  // Owned is owned, the free ground too: "Free" would read as a price to pay nothing.
  if (_ownedText) _ownedText->SetTerm("Owned");
  JudgeState();
  UpdateView();
}

// Ownership is tested before the balance, so an owned article is never shown as too expensive. A
// balance equal to the price is enough: at a price of 100, 100 coins give CanBuy and 99 give
// NotEnoughCoin.
void ShopItem::JudgeState() {
  std::shared_ptr<User> user = _getUserUseCase->Execute({});
  if (user && user->IsOwned(_itemData)) {
    _state = user->CurrentGroundId().Value() == _itemData.ToGroundId()
                 ? ShopItemState::OwnedSelected
                 : ShopItemState::OwnedNotSelected;
    return;
  }
  _state = _getUserCoinUseCase->Execute({}).Value() < _itemData.Price ? ShopItemState::NotEnoughCoin
                                                                      : ShopItemState::CanBuy;
}

void ShopItem::OnItemSelected(const ShopItemData& selected) {
  if (!bound) return;
  if (selected.Id == _itemData.Id) {
    _state = ShopItemState::OwnedSelected;
    UpdateView();
  } else if (_state == ShopItemState::OwnedSelected) {
    // The message names just the newly selected article, so the cell selected until now has to
    // step down by itself.
    _state = ShopItemState::OwnedNotSelected;
    UpdateView();
  }
}

void ShopItem::UpdateView() {
  for (engine::GameObject* o :
       {_selectedBg.get(), _canBuyView.get(), _notEnoughCoinView.get(), _ownedView.get()})
    if (o) o->SetActive(false);
  engine::GameObject* shown = nullptr;
  switch (_state) {
  case ShopItemState::OwnedSelected:
    shown = _selectedBg.get();
    break;
  case ShopItemState::OwnedNotSelected:
    shown = _ownedView.get();
    break;
  case ShopItemState::CanBuy:
    shown = _canBuyView.get();
    break;
  case ShopItemState::NotEnoughCoin:
    shown = _notEnoughCoinView.get();
    break;
  default:
    throw std::out_of_range("ShopItem: state " + std::to_string(int(_state)));
  }
  if (shown) shown->SetActive(true);
}

} // namespace Zavik
