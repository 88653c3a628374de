#pragma once
// ShopItem: one article's cell in the shop — its icon, name and price, and
// which of four states it is in. A click publishes OnClickedEvent with the
// article and the state; the shop dialog decides what it means. The state is
// judged afresh when the cell is bound and after every purchase, and moves
// with SelectionChangedEvent; a balance change alone does not re-judge it.

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/BrokerMessage.h"
#include "data/GetCoinUseCase.h"
#include "data/GetUserUseCase.h"
#include "data/ShopItemData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

namespace Zavik {

class ShopItem : public engine::Component {
public:
  enum class ShopItemState : int32_t {
    OwnedSelected = 0,    ///< owned, and the equipped ground
    OwnedNotSelected = 1, ///< owned, not equipped
    CanBuy = 2,           ///< not owned, the balance covers the price
    NotEnoughCoin = 3,    ///< not owned, the balance is below the price
  };

  /// The messages about a cell carry its article and a state.
  template <class TMessage>
  class ItemEvent : public Common::BrokerMessage<TMessage, ShopItemData, ShopItemState> {
  public:
    const Zavik::ShopItemData& ShopItemData() const { return this->param1; }
    ShopItemState State() const { return this->param2; }
  };
  /// A cell was clicked, with its article and its state then.
  class OnClickedEvent : public ItemEvent<OnClickedEvent> {};
  /// The article became the equipped ground.
  class SelectionChangedEvent : public ItemEvent<SelectionChangedEvent> {};
  /// A cell the balance does not cover was clicked.
  class SelectedButNotEnoughCoinEvent : public ItemEvent<SelectedButNotEnoughCoinEvent> {};

  /// Creates its use cases, each over a new repository.
  ShopItem();
  /// The cell whose click is being published now (nullptr outside OnClickedEvent): a shop takes
  /// only the clicks of its own cells.
  static const ShopItem* Clicking();

  engine::Ref<engine::Image> _itemImage;
  engine::Ref<engine::Text> _notEnoughCoinText;
  engine::Ref<engine::Text> _canBuyText;
  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::GameObject> _selectedBg;
  engine::Ref<engine::GameObject> _notEnoughCoinView;
  engine::Ref<engine::GameObject> _canBuyView;
  /// The article's translated name.
  engine::Ref<engine::LocalizedText> _nameText;
  /// Shown while owned and not equipped ("Free" for a free article, else "Owned").
  engine::Ref<engine::GameObject> _ownedView;
  engine::Ref<engine::LocalizedText> _ownedText;

  /// Binds the cell to `dat`, activates it and shows the state judged now.
  void Init(const ShopItemData& dat);
  const ShopItemData& ItemData() const { return _itemData; }
  ShopItemState State() const { return _state; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  void JudgeState();
  void OnItemSelected(const ShopItemData& selected);
  void UpdateView();

  ShopItemData _itemData;
  bool bound = false;
  ShopItemState _state = ShopItemState::NotEnoughCoin;
  std::shared_ptr<IGetCoinUseCase> _getUserCoinUseCase;
  std::shared_ptr<IGetUserUseCase> _getUserUseCase;
  engine::CompositeDisposable subscriptions;
};

/// The enumerator's name; empty text for a value outside the enum.
constexpr std::string_view EnumName(ShopItem::ShopItemState s) {
  using S = ShopItem::ShopItemState;
  return s == S::OwnedSelected      ? "OwnedSelected"
         : s == S::OwnedNotSelected ? "OwnedNotSelected"
         : s == S::CanBuy           ? "CanBuy"
         : s == S::NotEnoughCoin    ? "NotEnoughCoin"
                                    : "";
}

} // namespace Zavik
