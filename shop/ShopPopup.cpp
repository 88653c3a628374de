#include "shop/ShopPopup.h"

#include <stdexcept>
#include <string>

#include "data/CoinRepository.h"
#include "data/UserRepository.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopDataManager.h"
#include "shop/ShopItemRow.h"
#include "ui/dialogs/CommonPopup.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik {
namespace {

using F = UI::UiFactory;
using P = UI::UiPalette;
using State = ShopItem::ShopItemState;

constexpr engine::Vec2 kRowSize{900, 400};
constexpr engine::Vec2 kCellSize{430, 390};

/// A price tag at the bottom of a cell: the coin and the price, on `face`.
engine::GameObject* PriceTag(engine::Scene& scene, engine::Transform* cell, const char* name,
                             engine::Color face, engine::Color ink, engine::Color coinTint,
                             engine::Text** price) {
  engine::GameObject* tag = F::Box(scene, cell, name, {{0.5f, 0}, {0, 26}, {330, 96}});
  F::Card(*tag, face, 48, false)->raycastTarget = false;
  F::Picture(scene, &tag->transform(), "Coin", UI::UiSprites::Coin(),
             {{0, 0.5f}, {14, 0}, {72, 72}}, coinTint);
  *price =
      F::Label(scene, &tag->transform(), "Price", "", 56, ink, {{1, 0.5f}, {-26, 2}, {210, 80}});
  (*price)->alignment = engine::TextAnchor::MiddleRight;
  return tag;
}

ShopItem* BuildCell(engine::Scene& scene, engine::Transform* row, int position) {
  const float x = position == 0 ? -kRowSize.x / 4 - 5 : kRowSize.x / 4 + 5;
  engine::Button* b = F::Button(scene, row, "ShopItem" + std::to_string(position),
                                {{0.5f, 0.5f}, {x, 0}, kCellSize}, P::CardTint, 40);
  engine::Transform* tr = &b->transform();
  auto* cell = b->gameObject().AddComponent<ShopItem>();
  cell->_btn = b;

  // The highlight of the equipped ground: a coloured frame round the whole cell.
  engine::GameObject* selected = F::Fill(scene, tr, "SelectedBg");
  engine::Image* frame = F::Card(*selected, engine::Color(1, 1, 1, 0), 40, false);
  frame->outlineColor = P::Rotate;
  frame->outlineWidth = 10;
  frame->raycastTarget = false;
  cell->_selectedBg = selected;

  cell->_itemImage = F::Picture(scene, tr, "Icon", nullptr, {{0.5f, 1}, {0, -22}, {176, 176}});
  engine::Text* name =
      F::Label(scene, tr, "Name", "", 50, P::Ink, {{0.5f, 1}, {0, -204}, {390, 64}});
  cell->_nameText = name->gameObject().AddComponent<engine::LocalizedText>();

  engine::Text* text = nullptr;
  cell->_canBuyView = PriceTag(scene, tr, "CanBuy", P::Start, P::White, {1, 1, 1, 1}, &text);
  cell->_canBuyText = text;
  cell->_notEnoughCoinView = PriceTag(scene, tr, "NotEnoughCoin", F::Shade(P::CardTint, 0.9f),
                                      P::InkSoft, {1, 1, 1, 0.45f}, &text);
  cell->_notEnoughCoinText = text;

  engine::GameObject* badge =
      F::Box(scene, &selected->transform(), "Badge", {{0.5f, 0}, {0, 26}, {330, 96}});
  F::Card(*badge, P::Rotate, 48, false)->raycastTarget = false;
  F::Term(scene, &badge->transform(), "Label", "Equipped", 50, P::White,
          {{0.5f, 0.5f}, {0, 2}, {300, 80}});

  engine::Text* owned =
      F::Label(scene, tr, "Owned", "", 50, P::InkSoft, {{0.5f, 0}, {0, 34}, {330, 80}});
  cell->_ownedView = &owned->gameObject();
  cell->_ownedText = owned->gameObject().AddComponent<engine::LocalizedText>();
  return cell;
}

engine::GameObject* BuildRow(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject(ShopItemRow::TEMPLATE, parent);
  engine::GetRectTransform(*go).SetSizeDelta(kRowSize);
  auto* row = go->AddComponent<ShopItemRow>();
  for (int p = 0; p < ShopPopup::ITEM_COUNT_PER_ROW; ++p)
    row->shopItems.push_back(BuildCell(scene, &go->transform(), p));
  return go;
}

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
        if (Toaster* t = toasterController.get())
          t->Show(engine::Localization::Translate("NotEnoughCoins"));
      }));
  subscriptions.Add(ShopItem::OnClickedEvent::ReceiveGlobal(
      [this](ShopItem::OnClickedEvent& e) { OnItemClicked(e.ShopItemData(), e.State()); }));
}

void ShopPopup::OnDestroy() {
  subscriptions.Dispose();
  // The toaster is this dialog's own; it is kept across its messages, not beyond the dialog.
  if (engine::Popup* toast = toasterPopup.get()) engine::Destroy(&toast->holder());
}

void ShopPopup::Close() {
  if (closed || !uiPopup) return;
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
  if (!row) return go;
  ShopDataManager* shop = ShopDataManager::I();
  const auto& cells = row->ShopItemList();
  for (int p = 0; p < static_cast<int>(cells.size()); ++p) {
    ShopItem* cell = cells[static_cast<size_t>(p)].get();
    if (!cell) continue;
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
    ShopItem::SelectedButNotEnoughCoinEvent::Instance(itemData, State::NotEnoughCoin)
        .PublishGlobal();
    break;
  default:
    throw std::out_of_range("ShopPopup: state " + std::to_string(int(state)));
  }
}

engine::Task<void> ShopPopup::BuyItemProcess(ShopItemData itemData, State state) {
  // The flag is cleared however the sequence ends, also when the dialog goes first.
  struct Done {
    engine::Ref<ShopPopup> self;
    ~Done() {
      if (ShopPopup* p = self.get()) p->buying = false;
    }
  } done{this};
  const CommonPopup::PopupResult answer =
      co_await CommonPopup::Ask(engine::Localization::Translate("ConfirmBuy"));
  if (answer != CommonPopup::PopupResult::Yes) co_return;
  ShopDataManager* shop = ShopDataManager::I();
  if (!shop || !shop->Buy(itemData)) co_return;
  ShopItem::SelectionChangedEvent::Instance(itemData, state).PublishGlobal();
  equipGroundUseCase->Execute(itemData.ToGroundId());
}

void ShopPopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        UI::DialogParts d = F::Dialog(scene, parent, TEMPLATE, {980, 1620}, "ShopTitle");
        auto* dialog = d.root->AddComponent<ShopPopup>();
        dialog->uiPopup = d.popup;
        dialog->closeButton = d.close;

        engine::GameObject* pill =
            F::Box(scene, d.card, "CoinCount", {{0.5f, 1}, {0, -178}, {340, 100}});
        F::Card(*pill, P::CardTint, 50, false)->raycastTarget = false;
        F::Picture(scene, &pill->transform(), "Coin", UI::UiSprites::Coin(),
                   {{0, 0.5f}, {10, 0}, {82, 82}});
        dialog->haveCoinText = F::Label(scene, &pill->transform(), "Count", "0", 60, P::Ink,
                                        {{1, 0.5f}, {-30, 2}, {220, 80}});
        dialog->haveCoinText->alignment = engine::TextAnchor::MiddleRight;

        engine::GameObject* view =
            F::Box(scene, d.card, "List", {{0.5f, 1}, {0, -300}, {kRowSize.x, 1290}});
        view->AddComponent<engine::Image>(engine::Color(1, 1, 1, 0)); // catches drags between rows
        view->AddComponent<engine::RectMask>();
        auto* list = view->AddComponent<engine::ScrollList>();
        list->itemSize = kRowSize;
        list->spacing = {0, 24};
        list->paddingTop = 10;
        list->paddingBottom = 30;
        list->AddItemTemplate(ShopItemRow::TEMPLATE, BuildRow);
        dialog->loopListView = list;
        return d.root;
      });
}

} // namespace Zavik
