/*
 * Builds the shop's popups in code from the widget kit and hands PopupManager one builder for
 * each. The shop builder makes the dialog, a coin pill and a scroll list; the list gets BuildRow
 * as its row template, and BuildRow calls BuildCell for each article. These functions create
 * widgets and store them in the fields of the shop's components. Names and prices start empty, for
 * those components to fill in. The sizes of cell, row and list depend on each other, so they
 * change together.
 */
#include "ui/ShopTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "shop/ShopItemRow.h"
#include "shop/ShopPopup.h"
#include "shop/Toaster.h"
#include "ui/dialogs/CommonPopup.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"
#include "ui/dialogs/UiSprites.h"

namespace Zavik::UI {
namespace {

using F = UiFactory;
using P = UiPalette;
using State = ShopItem::ShopItemState;

constexpr engine::Vec2 kRowSize{900, 400};
// Two cells take 860 of the row's 900 units. BuildCell splits the other 40 into 5 at each outer
// edge and 30 between the cells.
constexpr engine::Vec2 kCellSize{430, 390};

/// A price tag at the bottom of a cell: the coin and the price, on `face`.
engine::GameObject* PriceTag(engine::Scene& scene, engine::Transform* cell, const char* name,
                             engine::Color face, engine::Color ink, engine::Color coinTint,
                             engine::Text** price) {
  engine::GameObject* tag = F::Box(scene, cell, name, {{0.5f, 0}, {0, 26}, {330, 96}});
  // The tag lies on top of the cell's button, so it must not take the press meant for the button.
  F::Card(*tag, face, 48, false)->raycastTarget = false;
  F::Picture(scene, &tag->transform(), "Coin", UiSprites::Coin(), {{0, 0.5f}, {14, 0}, {72, 72}},
             coinTint);
  *price =
      F::Label(scene, &tag->transform(), "Price", "", 56, ink, {{1, 0.5f}, {-26, 2}, {210, 80}});
  (*price)->alignment = engine::TextAnchor::MiddleRight;
  return tag;
}

ShopItem* BuildCell(engine::Scene& scene, engine::Transform* row, int position) {
  // Position 0 goes left and any other value goes right, so a third cell would cover the second.
  // The centres are at -900 / 4 - 5 = -230 and at 230, which makes the left cell span -445 to -15.
  const float x = position == 0 ? -kRowSize.x / 4 - 5 : kRowSize.x / 4 + 5;
  engine::Button* b = F::Button(scene, row, "ShopItem" + std::to_string(position),
                                {{0.5f, 0.5f}, {x, 0}, kCellSize}, P::CardTint, 40);
  engine::Transform* tr = &b->transform();
  auto* cell = b->gameObject().AddComponent<ShopItem>();
  cell->_btn = b;

  // The highlight of the equipped ground: a coloured frame round the whole cell.
  engine::GameObject* selected = F::Fill(scene, tr, "SelectedBg");
  // The fill has alpha 0 and only the outline is visible, so the frame does not cover the cell's
  // own face.
  engine::Image* frame = F::Card(*selected, engine::Color(1, 1, 1, 0), 40, false);
  frame->outlineColor = P::Rotate;
  frame->outlineWidth = 10;
  frame->raycastTarget = false;
  cell->_selectedBg = selected;

  // No sprite yet. The icon reaches from 22 to 198 units below the top edge, which leaves 6 units
  // before the name at 204.
  cell->_itemImage = F::Picture(scene, tr, "Icon", nullptr, {{0.5f, 1}, {0, -22}, {176, 176}});
  engine::Text* name =
      F::Label(scene, tr, "Name", "", 50, P::Ink, {{0.5f, 1}, {0, -204}, {390, 64}});
  cell->_nameText = name->gameObject().AddComponent<engine::LocalizedText>();

  // Both tags hand their label back through this one variable. Each PriceTag call overwrites it,
  // so it has to be stored in the cell before the next call.
  engine::Text* text = nullptr;
  cell->_canBuyView = PriceTag(scene, tr, "CanBuy", P::Start, P::White, {1, 1, 1, 1}, &text);
  cell->_canBuyText = text;
  // Uses the same rectangle as the tag above, in muted colours and with a fainter coin. The two
  // overlap exactly, so they are alternatives and not meant to be visible together.
  cell->_notEnoughCoinView = PriceTag(scene, tr, "NotEnoughCoin", F::Shade(P::CardTint, 0.9f),
                                      P::InkSoft, {1, 1, 1, 0.45f}, &text);
  cell->_notEnoughCoinText = text;

  // A child of the highlight, so it appears and disappears with the frame and needs no field of
  // its own. It covers the place of the price tags.
  engine::GameObject* badge =
      F::Box(scene, &selected->transform(), "Badge", {{0.5f, 0}, {0, 26}, {330, 96}});
  F::Card(*badge, P::Rotate, 48, false)->raycastTarget = false;
  F::Term(scene, &badge->transform(), "Label", "Equipped", 50, P::White,
          {{0.5f, 0.5f}, {0, 2}, {300, 80}});

  engine::Text* owned =
      F::Label(scene, tr, "Owned", "", 50, P::InkSoft, {{0.5f, 0}, {0, 34}, {330, 80}});
  // The cell keeps the object, to switch the whole line, and the localized component, to set its
  // wording.
  cell->_ownedView = &owned->gameObject();
  cell->_ownedText = owned->gameObject().AddComponent<engine::LocalizedText>();
  return cell;
}

engine::GameObject* BuildRow(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* go = scene.CreateGameObject(ShopItemRow::TEMPLATE, parent);
  engine::GetRectTransform(*go).SetSizeDelta(kRowSize);
  auto* row = go->AddComponent<ShopItemRow>();
  // The cells are added in position order, so shopItems[0] is the left one.
  for (int p = 0; p < ShopPopup::ITEM_COUNT_PER_ROW; ++p)
    row->shopItems.push_back(BuildCell(scene, &go->transform(), p));
  return go;
}

/// The shop's confirmation: the dialogs' yes/no popup, true for Yes.
engine::Task<bool> AskYesNo(std::string body) {
  // Every result other than Yes counts as a refusal. The text is taken by value so that it lives
  // in the coroutine while the popup is awaited.
  co_return co_await CommonPopup::Ask(std::move(body)) == CommonPopup::PopupResult::Yes;
}

void RegisterShopPopup() {
  // The builder captures nothing, so it can run at any time after this function has returned.
  engine::PopupManager::RegisterTemplate(
      ShopPopup::TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        DialogParts d = F::Dialog(scene, parent, ShopPopup::TEMPLATE, {980, 1620}, "ShopTitle");
        auto* dialog = d.root->AddComponent<ShopPopup>();
        dialog->uiPopup = d.popup;
        dialog->closeButton = d.close;
        // The popup gets its confirmation as a function, which keeps the choice of dialog here and
        // out of the shop component.
        dialog->askConfirm = AskYesNo;

        engine::GameObject* pill =
            F::Box(scene, d.card, "CoinCount", {{0.5f, 1}, {0, -178}, {340, 100}});
        F::Card(*pill, P::CardTint, 50, false)->raycastTarget = false;
        F::Picture(scene, &pill->transform(), "Coin", UiSprites::Coin(),
                   {{0, 0.5f}, {10, 0}, {82, 82}});
        dialog->haveCoinText = F::Label(scene, &pill->transform(), "Count", "0", 60, P::Ink,
                                        {{1, 0.5f}, {-30, 2}, {220, 80}});
        dialog->haveCoinText->alignment = engine::TextAnchor::MiddleRight;

        // The list starts 300 units below the card's top, under the coin pill, and ends at 1590,
        // 30 short of the dialog's height of 1620.
        engine::GameObject* view =
            F::Box(scene, d.card, "List", {{0.5f, 1}, {0, -300}, {kRowSize.x, 1290}});
        view->AddComponent<engine::Image>(engine::Color(1, 1, 1, 0)); // catches drags between rows
        view->AddComponent<engine::RectMask>();
        auto* list = view->AddComponent<engine::ScrollList>();
        // Must match the size BuildRow gives a row. With the spacing, rows repeat every 424 units:
        // three end at 10 + 3 * 400 + 2 * 24 = 1258, inside the view's 1290, and further ones are
        // reached by scrolling.
        list->itemSize = kRowSize;
        list->spacing = {0, 24};
        list->paddingTop = 10;
        list->paddingBottom = 30;
        list->AddItemTemplate(ShopItemRow::TEMPLATE, BuildRow);
        dialog->loopListView = list;
        return d.root;
      });
}

void RegisterToaster() {
  engine::PopupManager::RegisterTemplate(
      Toaster::TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        engine::GameObject* root = F::Fill(scene, parent, Toaster::TEMPLATE);
        auto* popup = root->AddComponent<engine::Popup>(Toaster::TEMPLATE);
        // It only informs: presses go through to the dialog beneath, and it is kept for the
        // next message.
        popup->modal = false;
        popup->destroyOnHide = false;
        popup->autoHideSeconds = Toaster::SHOWN_SECONDS;
        popup->showTransition = engine::ViewTransition::Scale;
        popup->hideTransition = engine::ViewTransition::Fade;
        engine::GameObject* pill =
            F::Box(scene, &root->transform(), "Pill", {{0.5f, 0.5f}, {0, -80}, {760, 150}});
        F::Card(*pill, P::Ink, 75)->raycastTarget = false;
        auto* toaster = root->AddComponent<Toaster>();
        // The toaster works through the popup on the same root, so the popup component has to
        // exist first.
        toaster->_uiPopup = popup;
        toaster->_messageText = F::Label(scene, &pill->transform(), "Message", "", 58, P::White,
                                         {{0.5f, 0.5f}, {0, 2}, {700, 120}});
        return root;
      });
}

} // namespace

// Has to run before the first request for either popup, since the templates are looked up by name.
void RegisterShopTemplates() {
  RegisterShopPopup();
  RegisterToaster();
}

} // namespace Zavik::UI
