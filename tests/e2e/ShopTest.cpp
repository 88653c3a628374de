// The shop as a player meets it in the assembled game, through touches: the
// badge, buying (and not), equipping, closing, the toaster, an odd catalogue,
// one charge however often the cell is pressed, and the bought ground under
// the next game.

#include "data/CoinRepository.h"
#include "data/SaveDataExtension.h"
#include "data/UserRepository.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/Text.h"
#include "game/Ground.h"
#include "game/GroundManager.h"
#include "shop/ShopButton.h"
#include "shop/ShopDataManager.h"
#include "shop/ShopItemRow.h"
#include "shop/ShopPopup.h"
#include "tests/e2e/GameRun.h"
#include "ui/dialogs/CommonPopup.h"

namespace Zavik::Test {
namespace {

using CellState = ShopItem::ShopItemState;

class Shop : public GameRun {
protected:
  void OnRuntimeCreated() override {
    subs.push_back(ShopDataManager::OnBuy::ReceiveGlobal(
        [this](ShopDataManager::OnBuy& e) { bought.push_back(e.ShopItemData().Id); }));
    subs.push_back(ShopPopup::OnClosedEvent::ReceiveGlobal(
        [this](ShopPopup::OnClosedEvent& e) { closedWith.push_back(e.IsMyCharaChanged()); }));
  }
  void TearDown() override {
    for (auto& s : subs) s->Dispose();
    GameRun::TearDown();
  }

  /// Launches with `coins` in the balance and `owned` owned besides the default.
  void LaunchWith(int coins, const std::vector<int32_t>& owned = {},
                  std::optional<std::filesystem::path> dataDir = std::nullopt) {
    Launch(1, dataDir);
    WaitForFooter(); // its buttons take presses once it rests where it is drawn
    for (int32_t id : owned) UserRepository().AddOwnedItem(id);
    CoinRepository().SetCoin(coins);
    Frames(1);
  }
  static engine::Popup* Top() {
    auto visible = engine::PopupManager::VisiblePopups();
    return visible.empty() ? nullptr : visible.back();
  }
  void Settle() { Frames(30); }
  /// Opens the shop with its button and lets it pop in.
  ShopPopup* OpenShop() {
    TapButton(S().shopButton);
    engine::Popup* top = Top();
    ShopPopup* shop = top ? top->GetComponent<ShopPopup>() : nullptr;
    EXPECT_NE(shop, nullptr) << "the shop button opens the shop";
    Settle();
    return shop;
  }
  /// Purchase questions on the screen.
  static int Questions() {
    int n = 0;
    for (engine::Popup* p : engine::PopupManager::VisiblePopups())
      n += p->GetComponent<CommonPopup>() != nullptr;
    return n;
  }
  /// The cell showing catalogue entry `index` in the open shop.
  static ShopItem* Cell(ShopPopup& shop, int index) {
    engine::GameObject* row = shop.loopListView->ShownItem(index / ShopPopup::ITEM_COUNT_PER_ROW);
    if (!row) return nullptr;
    return row->GetComponent<ShopItemRow>()
        ->ShopItemList()[size_t(index % ShopPopup::ITEM_COUNT_PER_ROW)]
        .get();
  }
  void TapCell(ShopPopup& shop, int index) {
    ShopItem* cell = Cell(shop, index);
    ASSERT_NE(cell, nullptr);
    drive.TapWidget(cell->gameObject());
  }
  /// The confirmation on top, or nullptr.
  static CommonPopup* Confirmation() {
    engine::Popup* top = Top();
    return top ? top->GetComponent<CommonPopup>() : nullptr;
  }
  void Answer(bool yes) {
    CommonPopup* dialog = Confirmation();
    ASSERT_NE(dialog, nullptr);
    Settle();
    engine::Ref<engine::Popup> question = dialog->popup;
    TapButton(yes ? dialog->buttonYes : dialog->buttonNo);
    // A hiding dialog still shields the shop: the next press waits until it is gone.
    ASSERT_GE(RunUntil([&] { return !question; }, 60), 0);
  }
  static int Balance() { return CoinRepository().GetCoin().Value(); }
  static int Equipped() { return UserRepository().GetUser()->CurrentGroundId().Value(); }
  static std::vector<int32_t> StoredOwned() {
    auto list = SaveDataExtension::LoadList(SaveDataKeys::KEY_OWNED_ITEMS);
    return {list.begin(), list.end()};
  }
  bool Badge() { return S().shop->notificationIcon->activeSelf(); }
  std::vector<CellState> CellStates(ShopPopup& shop, int n) {
    std::vector<CellState> out;
    for (int i = 0; i < n; ++i)
      out.push_back(Cell(shop, i) ? Cell(shop, i)->State() : CellState(-1));
    return out;
  }

  // Article ids in the order their purchases were announced; closedWith gets one entry for each
  // closing of the shop.
  std::vector<int> bought;
  std::vector<bool> closedWith;
  std::vector<engine::DisposablePtr> subs;
};

TEST_F(Shop, BuyingWithExactlyThePriceLeavesNothingAndEquipsTheGround) {
  LaunchWith(30); // ground 2 costs 30
  EXPECT_TRUE(Badge());
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->haveCoinText->text(), "30");
  EXPECT_EQ(CellStates(*shop, 3),
            (std::vector<CellState>{CellState::OwnedSelected, CellState::CanBuy,
                                    CellState::NotEnoughCoin}));
  EXPECT_EQ(Cell(*shop, 1)->_canBuyText->text(), "30");
  TapCell(*shop, 1);
  ASSERT_NE(Confirmation(), nullptr);
  EXPECT_EQ(Confirmation()->textBody->text(), "Buy Stone for 30 coins?");
  Answer(true);
  EXPECT_EQ(bought, std::vector<int>{10002});
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(shop->haveCoinText->text(), "0");
  EXPECT_EQ(StoredOwned(), (std::vector<int32_t>{10001, 10002}));
  EXPECT_EQ(Equipped(), 2);
  EXPECT_EQ(Stored(SaveDataKeys::KEY_CURRENT_GROUND), 2);
  EXPECT_EQ(CellStates(*shop, 3),
            (std::vector<CellState>{CellState::OwnedNotSelected, CellState::OwnedSelected,
                                    CellState::NotEnoughCoin}));
  EXPECT_TRUE(Cell(*shop, 1)->_selectedBg->activeSelf());
  EXPECT_FALSE(Cell(*shop, 0)->_selectedBg->activeSelf());
  EXPECT_FALSE(Badge());
  EXPECT_TRUE(shop->IsCurrentGroundChanged());
}

// The other side of the same edge: 29 is one less than the cheapest price of 30, so neither badge
// nor question may appear.
TEST_F(Shop, OneCoinShortShowsTheToasterAndChangesNothing) {
  LaunchWith(29);
  EXPECT_FALSE(Badge());
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(Cell(*shop, 1)->State(), CellState::NotEnoughCoin);
  EXPECT_TRUE(Cell(*shop, 1)->_notEnoughCoinView->activeSelf());
  EXPECT_FALSE(Cell(*shop, 1)->_canBuyView->activeSelf());
  TapCell(*shop, 1);
  EXPECT_EQ(Confirmation(), nullptr);
  // Asked for after the tap and kept, so that the second press below can be compared with the same
  // pointer.
  Toaster* toaster = shop->ToasterController();
  ASSERT_NE(toaster, nullptr);
  EXPECT_TRUE(toaster->_uiPopup->IsVisible());
  EXPECT_EQ(toaster->Message(), engine::Localization::Translate("NotEnoughCoins"));
  EXPECT_TRUE(bought.empty());
  EXPECT_EQ(Balance(), 29);
  EXPECT_EQ(StoredOwned(), std::vector<int32_t>{10001});
  EXPECT_EQ(Equipped(), 1);
  // It goes by itself and comes back for the next press: the same instance.
  Frames(int(Toaster::SHOWN_SECONDS * 60) + 40);
  EXPECT_FALSE(toaster->_uiPopup->IsVisible());
  // The next cell costs 60, also out of reach with 29 coins, so the press has to bring the toaster
  // back.
  TapCell(*shop, 2);
  EXPECT_EQ(shop->ToasterController(), toaster);
  EXPECT_TRUE(toaster->_uiPopup->IsVisible());
}

TEST_F(Shop, ASecondToasterMessageReplacesTheFirstAtOnce) {
  LaunchWith(0);
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Toaster* toaster = shop->ToasterController();
  ASSERT_NE(toaster, nullptr);
  toaster->Show("first");
  Frames(10);
  // Sent ten frames after the first message. The new text has to be there without a frame in
  // between, and the popup has to be in its opening state again.
  toaster->Show("second");
  EXPECT_EQ(toaster->Message(), "second");
  EXPECT_EQ(toaster->_uiPopup->state(), engine::ViewState::Showing) << "shown anew, not queued";
  // Each comparison adds 1 for a popup that carries a Toaster, so a second instance laid over the
  // first would give 2.
  int toasters = 0;
  for (engine::Popup* p : engine::PopupManager::VisiblePopups())
    toasters += p->GetComponent<Toaster>() != nullptr;
  EXPECT_EQ(toasters, 1);
}

// The article costs 60 of the 100 coins, so the purchase could go through; the refusal alone has
// to stop it.
TEST_F(Shop, AnsweringNoChangesNothing) {
  LaunchWith(100);
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  TapCell(*shop, 2);
  Answer(false);
  Settle();
  EXPECT_TRUE(bought.empty());
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(StoredOwned(), std::vector<int32_t>{10001});
  EXPECT_EQ(Equipped(), 1);
  EXPECT_EQ(Cell(*shop, 2)->State(), CellState::CanBuy);
  EXPECT_FALSE(shop->IsBuying()) << "the next purchase may start";
  // A second press proves that the refusal released the shop: if it still counted as buying, no
  // question would come up.
  TapCell(*shop, 2);
  EXPECT_NE(Confirmation(), nullptr);
}

// The dearer ground goes first: 90 - 60 = 30 still covers ground 2 exactly, so the badge stays.
// The second purchase leaves 0 and has to turn it off.
TEST_F(Shop, TheBadgeGoesAsSoonAsTheLastAffordableGroundIsBought) {
  LaunchWith(90); // 30 and 60 are affordable
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  TapCell(*shop, 2);
  Answer(true);
  EXPECT_EQ(Balance(), 30);
  EXPECT_TRUE(Badge()) << "ground 2 is still affordable";
  Settle();
  TapCell(*shop, 1);
  CommonPopup* dialog = Confirmation();
  ASSERT_NE(dialog, nullptr);
  Settle();
  // Seen from the balance's own notification: by then the badge is already off.
  bool badgeAtDrop = true;
  auto sub = CoinRepository().GetCoin().Subscribe([&](int v) {
    if (v == 0) badgeAtDrop = Badge();
  });
  // Pressed directly rather than through Answer, with the waiting done beforehand, so that the
  // subscription spans little more than the press. It is disposed straight after because its
  // callback writes to a local variable.
  TapButton(dialog->buttonYes);
  sub->Dispose();
  EXPECT_EQ(Balance(), 0);
  EXPECT_FALSE(Badge());
  EXPECT_FALSE(badgeAtDrop);
  EXPECT_EQ(bought, (std::vector<int>{10003, 10002}));
}

// There are coins to spare, so a charge for a ground already owned would show as a balance below
// 500. The fourth cell stays CanBuy throughout, since equipping must not touch what is still for
// sale.
TEST_F(Shop, AnOwnedGroundIsEquippedAtOnceForFree) {
  LaunchWith(500, {10002, 10003});
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(CellStates(*shop, 4),
            (std::vector<CellState>{CellState::OwnedSelected, CellState::OwnedNotSelected,
                                    CellState::OwnedNotSelected, CellState::CanBuy}));
  TapCell(*shop, 0); // the equipped one: nothing
  EXPECT_EQ(Confirmation(), nullptr);
  TapCell(*shop, 2);
  EXPECT_EQ(Confirmation(), nullptr);
  EXPECT_EQ(Equipped(), 3);
  EXPECT_EQ(Stored(SaveDataKeys::KEY_CURRENT_GROUND), 3);
  EXPECT_EQ(Balance(), 500);
  EXPECT_TRUE(bought.empty());
  EXPECT_EQ(CellStates(*shop, 4),
            (std::vector<CellState>{CellState::OwnedNotSelected, CellState::OwnedNotSelected,
                                    CellState::OwnedSelected, CellState::CanBuy}));
}

// What counts is the ground at opening against the ground at closing, not whether something was
// tapped. Tapping cells 1 and 0 goes from ground 1 to 2 and back, so it reports false; cells 2 and
// 1 end on ground 2, so they report true.
TEST_F(Shop, ClosingTellsWhetherTheEquippedGroundChanged) {
  struct Case {
    std::vector<int> taps; // cells tapped in the open shop
    bool changed;
  };
  for (const Case& c :
       {Case{{}, false}, Case{{1}, true}, Case{{1, 0}, false}, Case{{2, 1}, true}}) {
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    Close();
    closedWith.clear();
    // A new folder for each case, because the equipped ground is saved and would otherwise be the
    // starting ground of the next case. With 0 coins the taps can equip owned grounds but not buy.
    LaunchWith(0, {10002, 10003}, NewFolder());
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    for (int cell : c.taps) TapCell(*shop, cell);
    TapButton(shop->closeButton);
    Settle();
    EXPECT_EQ(closedWith, std::vector<bool>{c.changed});
    EXPECT_EQ(Top(), nullptr) << "the shop and its toaster are gone";
  }
}

TEST_F(Shop, BackClosesTheShopAsItsCloseButtonDoes) {
  LaunchWith(0, {10002});
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  TapCell(*shop, 1);
  // True means that a popup took the back press; the closing event still has to report the change
  // made by the tap.
  EXPECT_TRUE(engine::PopupManager::HandleBack());
  Settle();
  EXPECT_EQ(closedWith, std::vector<bool>{true});
  EXPECT_EQ(Top(), nullptr);
}

TEST_F(Shop, AnOddCatalogueEndsWithAOneCellRow) {
  LaunchWith(1000);
  std::vector<ShopItemData> five;
  for (int i = 0; i < 5; ++i) five.push_back(*S().shopDataManager->GetItemDataByIndex(i));
  // Swapped before the shop opens, so that the list is built from five entries: two rows of two
  // and a third with a single cell.
  S().shopDataManager->shopDataBase = std::make_shared<const ShopDataBase>(five);
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->loopListView->itemCount(), 3);
  engine::GameObject* last = shop->loopListView->ShownItem(2);
  ASSERT_NE(last, nullptr);
  // Kept by reference across the purchase below, so the later checks see what became of these same
  // two cells.
  const auto& cells = last->GetComponent<ShopItemRow>()->ShopItemList();
  EXPECT_TRUE(cells[0]->gameObject().activeSelf());
  EXPECT_EQ(cells[0]->ItemData().Id, 10005);
  EXPECT_FALSE(cells[1]->gameObject().activeSelf());
  // A purchase judges every cell afresh, and the spare one stays away.
  TapCell(*shop, 4);
  Answer(true);
  EXPECT_EQ(bought, std::vector<int>{10005});
  EXPECT_FALSE(cells[1]->gameObject().activeSelf());
  EXPECT_EQ(cells[0]->State(), CellState::OwnedSelected);
}

TEST_F(Shop, PressingAnAffordableCellAgainWhileTheQuestionWaitsChargesOnce) {
  LaunchWith(100);
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ShopItem* cell = Cell(*shop, 1);
  // The question is modal, so only a press that arrives past it (a second finger in the same
  // frame, a click from code) can reach the cell again: both are clicks of its button.
  ASSERT_TRUE(cell->_btn->Click());
  ASSERT_TRUE(cell->_btn->Click());
  Frames(1);
  EXPECT_EQ(Questions(), 1);
  EXPECT_TRUE(shop->IsBuying());
  Answer(true);
  Settle();
  EXPECT_EQ(Top()->GetComponent<ShopPopup>(), shop) << "no second question follows";
  EXPECT_EQ(bought, std::vector<int>{10002});
  EXPECT_EQ(Balance(), 70);
  EXPECT_EQ(Coins(), 70);
  EXPECT_EQ(StoredOwned(), (std::vector<int32_t>{10001, 10002}));
}

TEST_F(Shop, AHidingShopShieldsTheScreenAndAnswersNoneOfTheNextShopsCells) {
  LaunchWith(100);
  ShopPopup* first = OpenShop();
  ASSERT_NE(first, nullptr);
  engine::Ref<engine::Popup> firstPopup = first->uiPopup;
  TapButton(first->closeButton);
  // The shop button pressed within the hide: the hiding shop takes the press.
  Frames(2);
  ASSERT_TRUE(firstPopup);
  TapButton(S().shopButton);
  EXPECT_EQ(Top(), nullptr) << "no second shop opened through the hiding one";
  // A second shop opened all the same in those frames (from code, as a second finger could):
  // one tap on its cell asks one question.
  ShopPopup* second = ShopPopup::Open();
  ASSERT_NE(second, nullptr);
  Frames(1);
  ASSERT_TRUE(firstPopup) << "the first shop is still hiding";
  ShopItem* cell = Cell(*second, 1);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->_btn->Click());
  Frames(1);
  EXPECT_EQ(Questions(), 1);
  EXPECT_FALSE(first->IsBuying());
  EXPECT_TRUE(second->IsBuying());
  Answer(true);
  EXPECT_EQ(bought, std::vector<int>{10002});
}

TEST_F(Shop, AnOwnedGroundReadsOwnedAndTheQuestionNamesTheGroundAndItsPrice) {
  LaunchWith(100, {10002});
  // Stone equipped: Meadow, the free ground, is owned and not equipped.
  UserRepository().EquipGround(2);
  Frames(1);
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ShopItem* meadow = Cell(*shop, 0);
  ASSERT_NE(meadow, nullptr);
  ASSERT_EQ(meadow->State(), CellState::OwnedNotSelected);
  EXPECT_TRUE(meadow->_ownedView->activeInHierarchy());
  EXPECT_EQ(meadow->_ownedText->term(), "Owned");
  EXPECT_EQ(meadow->_ownedView->GetComponent<engine::Text>()->text(),
            engine::Localization::Translate("Owned"));
  // Wood (the third article, 60 coins) asks by name and price, in each language.
  struct Case {
    const char* lang;
    const char* text;
  };
  for (const Case& c :
       {Case{"en", "Buy Wood for 60 coins?"}, Case{"ja", "木の台を60コインで購入しますか？"},
        Case{"zh", "要以60金币购买木台吗？"}}) {
    SCOPED_TRACE(c.lang);
    engine::Localization::SetLanguage(c.lang);
    Frames(1);
    TapCell(*shop, 2);
    CommonPopup* question = Confirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->textBody->text(), c.text);
    Answer(false);
  }
  engine::Localization::SetLanguage("en");
}

// Follows a purchase out of the shop and into play, where the ground object is named after the
// ground id: article 10002 must give Ground2.
TEST_F(Shop, TheGroundBoughtLiesUnderTheNextGame) {
  LaunchWith(30);
  ShopPopup* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  TapCell(*shop, 1);
  Answer(true);
  TapButton(shop->closeButton);
  Settle();
  StartGame();
  ASSERT_NE(W().groundManager->CurrentGround(), nullptr);
  EXPECT_EQ(W().groundManager->CurrentGround()->gameObject().name(), "Ground2");
  // And after a relaunch, from the store.
  Close();
  Launch(1);
  StartGame();
  EXPECT_EQ(W().groundManager->CurrentGround()->gameObject().name(), "Ground2");
}

} // namespace
} // namespace Zavik::Test
