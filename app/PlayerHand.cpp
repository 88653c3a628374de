/*
 * Plays the game as a finger would: it finds widgets, checks that a press would reach them and
 * injects pointer events at their screen positions. The finders return null when a widget is not
 * there, and they look it up afresh because dialogs come and go. The step makers return closures
 * that answer Wait, Done or Skip, keeping any gesture state inside the closure. The longer methods
 * append such steps to a TouchScript in the order a player acts: open a dialog, wait until it is
 * shown, act, close it and wait until it is gone.
 */
#include "app/PlayerHand.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "collection/MapPieceCollectionPopup.h"
#include "data/Country.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/CountryModel.h"
#include "shop/ShopDataManager.h"
#include "shop/ShopItemRow.h"
#include "shop/ShopPopup.h"
#include "ui/dialogs/CommonPopup.h"
#include "ui/dialogs/CountrySelectButton.h"
#include "ui/dialogs/CountrySelectPopup.h"
#include "ui/dialogs/SettingPopup.h"

namespace Zavik::App {
namespace {

using engine::GameObject;
using Result = TouchScript::Result;

// The dialogs grow their fields (a vibration switch, cells, a close button) as they are built:
// each lookup uses the field when the component has it, and the widget's name otherwise.

template <class Ref> GameObject* ObjectOf(const Ref& r) {
  // Passes an unset reference on as null, so the finders can return its result without a check of
  // their own.
  return r ? &r->gameObject() : nullptr;
}

// Restricts the search by name to widgets that react to a tap; a label or picture whose name also
// matches is passed over.
bool Clickable(const GameObject& go) {
  return go.GetComponent<engine::Button>() || go.GetComponent<engine::Toggle>();
}

/// The first active widget under `root` (itself included) whose name contains `part`.
GameObject* FindNamedWidget(GameObject& root, std::string_view part) {
  // An inactive object ends the search of its whole branch.
  if (!root.activeInHierarchy()) return nullptr;
  if (root.name().find(part) != std::string::npos && Clickable(root)) return &root;
  // Depth first, with the parent tested before its children: if a button and a button inside it
  // both match, the outer one is returned.
  for (engine::Transform* ch : root.transform().children())
    if (GameObject* w = FindNamedWidget(ch->gameObject(), part)) return w;
  return nullptr;
}

// Looks in the popup's children as well, so the component need not sit on the popup's root object.
// Null when no such popup is visible or it lacks the component.
template <class T> T* ComponentOfPopup(std::string_view name) {
  engine::Popup* p = PlayerHand::FindPopup(name);
  return p ? p->gameObject().GetComponentInChildren<T>() : nullptr;
}

// The requires test is settled at compile time for each dialog type. A type without the field
// still compiles and gives null, which sends the caller on to the search by name.
template <class P> GameObject* CloseButtonOf(P* dialog) {
  if constexpr (requires { dialog->buttonClose; })
    if (dialog) return ObjectOf(dialog->buttonClose);
  return nullptr;
}

template <class P> GameObject* VibrationSwitchOf(P* dialog) {
  if constexpr (requires { dialog->vibrationToggle; })
    if (dialog) return ObjectOf(dialog->vibrationToggle);
  return nullptr;
}

// Adapts to the cell type at compile time: the country may be a method or a field, and the target
// is the cell's mainButton where that member exists, otherwise the cell object itself.
template <class P> GameObject* CellOf(P* dialog, Constants::Country country) {
  if constexpr (requires { dialog->countrySelectCells; }) {
    if (!dialog) return nullptr;
    for (const auto& cell : dialog->countrySelectCells) {
      // Inactive cells are skipped, so an unused cell that still holds the wanted country is not
      // returned.
      if (!cell || !cell->gameObject().activeInHierarchy()) continue;
      if constexpr (requires { cell->Country(); }) {
        if (cell->Country() != country) continue;
      } else {
        if (cell->country != country) continue;
      }
      if constexpr (requires { cell->mainButton; }) return ObjectOf(cell->mainButton);
      return &cell->gameObject();
    }
  }
  return nullptr;
}

// Prefers the inner button; if the type has none or it is unset, the progress object itself is the
// thing to tap.
template <class P> GameObject* OpenButtonOf(P* progress) {
  if constexpr (requires { progress->_button; })
    if (progress && progress->_button) return ObjectOf(progress->_button);
  return progress ? &progress->gameObject() : nullptr;
}

} // namespace

// The template name must match exactly. A popup already marked for destruction is ignored, so the
// steps do not act on a dialog that is about to vanish.
engine::Popup* PlayerHand::FindPopup(std::string_view name) {
  for (engine::Popup* p : engine::PopupManager::VisiblePopups())
    if (p->templateName() == name && !p->IsMarkedForDestroy()) return p;
  return nullptr;
}

// Asks the UI what a press at the widget's centre would hit, and accepts it only if the hit
// belongs to the widget's own hierarchy. A widget that is active but covered by a dialog, or
// scrolled out from under its view, therefore fails. Only the centre is tested.
bool PlayerHand::TakesPresses(GameObject& widget) {
  if (!widget.activeInHierarchy()) return false;
  GameObject* hit =
      engine::UiSystem::Raycast(engine::GetRectTransform(widget).ScreenRect().center());
  return hit && hit->transform().IsChildOf(&widget.transform());
}

// Presses and lifts at one point, so there is no movement in between. It does not check that the
// widget is reachable; callers that need this ask TakesPresses first.
void PlayerHand::Tap(GameObject& widget) {
  const engine::Vec2 p = engine::GetRectTransform(widget).ScreenRect().center();
  engine::PointerInput::Inject(engine::PointerPhase::Down, p);
  engine::PointerInput::Inject(engine::PointerPhase::Up, p);
}

GameObject* PlayerHand::CollectionButton() const {
  return scene_.screens.footerMenu
             ? OpenButtonOf(scene_.screens.footerMenu->collectionProgress.get())
             : nullptr;
}

// The canvas can hold several country buttons. The first one that would really receive a press is
// chosen, so one that is active but covered is passed over.
GameObject* PlayerHand::CountryButton() const {
  if (!scene_.screens.canvas) return nullptr;
  for (CountrySelectButton* b :
       scene_.screens.canvas->gameObject().GetComponentsInChildren<CountrySelectButton>())
    if (GameObject* w = ObjectOf(b->mainButton); w && TakesPresses(*w)) return w;
  return nullptr;
}

GameObject* PlayerHand::SettingButton() const {
  return scene_.screens.uiInplay ? ObjectOf(scene_.screens.uiInplay->btnSetting) : nullptr;
}

// The dialog's own field comes first; the search for a widget with "Vibration" in its name is the
// fallback.
GameObject* PlayerHand::VibrationSwitch() {
  if (GameObject* w = VibrationSwitchOf(ComponentOfPopup<SettingPopup>("SettingPopup"))) return w;
  engine::Popup* p = FindPopup("SettingPopup");
  return p ? FindNamedWidget(p->gameObject(), "Vibration") : nullptr;
}

GameObject* PlayerHand::CountryCell(Constants::Country country) {
  if (GameObject* w = CellOf(ComponentOfPopup<CountrySelectPopup>("CountrySelectPopup"), country))
    return w;
  engine::Popup* p = FindPopup("CountrySelectPopup");
  return p ? FindNamedWidget(p->gameObject(), EnumName(country)) : nullptr;
}

// Tries the field of the known dialog types, then any clickable widget with "Close" in its name.
// The shop has its own branch because its field is called closeButton, which CloseButtonOf does
// not look for.
GameObject* PlayerHand::CloseButton(std::string_view name) {
  GameObject* w = nullptr;
  if (name == "SettingPopup") w = CloseButtonOf(ComponentOfPopup<SettingPopup>(name));
  if (name == "CountrySelectPopup") w = CloseButtonOf(ComponentOfPopup<CountrySelectPopup>(name));
  if (name == ShopPopup::TEMPLATE)
    if (ShopPopup* shop = ComponentOfPopup<ShopPopup>(name)) w = ObjectOf(shop->closeButton);
  if (w) return w;
  engine::Popup* p = FindPopup(name);
  return p ? FindNamedWidget(p->gameObject(), "Close") : nullptr;
}

GameObject* PlayerHand::ShopButton() const {
  return ObjectOf(scene_.screens.shopButton);
}

// Finds the shop cell that sells an article. This can move the list: a row that is not built or
// not reachable is jumped to first, so the call is more than a lookup.
GameObject* PlayerHand::ShopCell(int articleId) {
  ShopPopup* shop = ComponentOfPopup<ShopPopup>(ShopPopup::TEMPLATE);
  engine::ScrollList* list = shop ? shop->loopListView.get() : nullptr;
  ShopDataManager* data = ShopDataManager::I();
  if (!list || !data) return nullptr;
  const auto& items = data->ItemDataList();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].Id != articleId) continue;
    // Items fill the rows from left to right. With three per row, for example, item index 7 is in
    // row 2 (7 / 3) at column 1 (7 % 3), counting from 0.
    const int row = int(i) / ShopPopup::ITEM_COUNT_PER_ROW;
    // A thumb's flick brings the row into view; the list builds only the rows it shows.
    if (!list->ShownItem(row) || !TakesPresses(*list->ShownItem(row))) list->JumpToIndex(row);
    // Fetched again after the possible jump, since a row that was not built before may exist only
    // now. It can still be null, and then the result is null too.
    GameObject* go = list->ShownItem(row);
    auto* cells = go ? go->GetComponent<ShopItemRow>() : nullptr;
    if (!cells) return nullptr;
    const auto& cell = cells->ShopItemList()[i % ShopPopup::ITEM_COUNT_PER_ROW];
    return cell ? ObjectOf(cell->_btn) : nullptr;
  }
  return nullptr;
}

GameObject* PlayerHand::ConfirmButton(bool yes) {
  CommonPopup* dialog = ComponentOfPopup<CommonPopup>(CommonPopup::TEMPLATE);
  if (!dialog) return nullptr;
  return ObjectOf(yes ? dialog->buttonYes : dialog->buttonNo);
}

namespace {
/// `step`, or at once Done while `active` says no.
TouchScript::Step When(std::function<bool()> active, TouchScript::Step step) {
  // An empty condition leaves the step unwrapped. Otherwise the condition is asked again at each
  // call, so a step that is already waiting also ends as Done once the condition turns false.
  if (!active) return step;
  return [active = std::move(active), step = std::move(step)] {
    return active() ? step() : Result::Done;
  };
}
} // namespace

void PlayerHand::OpenShop(TouchScript& script, const std::string& part,
                          const std::function<bool()>& active) const {
  // The lambda holds this object's pointer and runs later, so the hand must outlive the script.
  // Each step is wrapped on its own, so a false condition passes over the tap and the wait alike.
  script.Then(part, When(active, TapWhenPressable([this] { return ShopButton(); })))
      .Then(part, When(active, WaitForPopupShown(ShopPopup::TEMPLATE)), 90);
}

void PlayerHand::PressShopCell(TouchScript& script, const std::string& part,
                               const std::function<int()>& articleId,
                               const std::function<bool()>& active) {
  // The article is asked for inside the lambda, when the tap is tried, so it can depend on what
  // earlier steps did. It is captured by copy because the parameter is only a reference.
  script.Then(part, When(active, TapWhenPressable([articleId] { return ShopCell(articleId()); })))
      .Then(part, When(active, WaitFrames(2)));
}

void PlayerHand::AnswerConfirmation(TouchScript& script, const std::string& part, bool yes,
                                    const TouchScript::Step& whileOpen,
                                    const std::function<bool()>& active) {
  // The dialog must be fully shown before the answer is tapped, and gone before the script goes
  // on, so that it cannot take the press meant for the next widget.
  script.Then(part, When(active, WaitForPopupShown(CommonPopup::TEMPLATE)), 90);
  // An empty callback adds no step at all; calling an empty std::function would throw.
  if (whileOpen) script.Then(part, When(active, whileOpen));
  script.Then(part, When(active, TapWhenPressable([yes] { return ConfirmButton(yes); })))
      .Then(part, When(active, WaitForPopupGone(CommonPopup::TEMPLATE)));
}

void PlayerHand::CloseShop(TouchScript& script, const std::string& part,
                           const std::function<bool()>& active) {
  script.Then(part, When(active, TapWhenPressable([] { return CloseButton(ShopPopup::TEMPLATE); })))
      .Then(part, When(active, WaitForPopupGone(ShopPopup::TEMPLATE)));
}

// Waits for the Shown state, not just for the popup to exist, so a dialog that is still opening
// keeps the script waiting.
TouchScript::Step PlayerHand::WaitForPopupShown(std::string name) {
  return [name] {
    engine::Popup* p = FindPopup(name);
    return p && p->state() == engine::ViewState::Shown ? Result::Done : Result::Wait;
  };
}

TouchScript::Step PlayerHand::WaitForPopupGone(std::string name) {
  // Gone, not only hiding: a hiding dialog still takes every press.
  return [name] {
    for (engine::Popup* p : engine::PopupManager::PopupsOnScreen())
      if (p->templateName() == name) return Result::Wait;
    return Result::Done;
  };
}

TouchScript::Step PlayerHand::WaitFrames(int frames) {
  // The count lives in the closure. WaitFrames(2) answers Wait, Wait, then Done on the third call;
  // zero or a negative number is Done at once.
  return [left = frames]() mutable { return left-- > 0 ? Result::Wait : Result::Done; };
}

// Closes the open dialogs one by one from the back of the list, reading the list afresh at each
// call, and is done when it is empty.
TouchScript::Step PlayerHand::DismissPopups() {
  return [] {
    std::vector<engine::Popup*> open = engine::PopupManager::VisiblePopups();
    if (open.empty()) return Result::Done;
    engine::Popup* top = open.back();
    // A dialog that is opening or closing is left alone until its state settles or it leaves the
    // list.
    if (top->state() != engine::ViewState::Shown) return Result::Wait;
    GameObject* close = FindNamedWidget(top->gameObject(), "Close");
    // Without a close button this step could never empty the list, so it gives up instead of
    // waiting.
    if (!close) return Result::Skip;
    // The answer after a tap is still Wait: the next call finds out whether the dialog went away,
    // and taps again if it is still shown.
    if (TakesPresses(*close)) Tap(*close);
    return Result::Wait;
  };
}

// Returns indices into the book's Cells(), in order, for the cells that lie wholly inside the
// scroll view. With a view from y 100 to 500, a cell starting at 99.4 counts and one starting at
// 98 does not. Empty when the book is not open.
std::vector<int> PlayerHand::BookCellsInView() {
  std::vector<int> out;
  auto* book = ComponentOfPopup<MapPieceCollectionPopup>(MapPieceCollectionPopup::TEMPLATE);
  if (!book || !book->scroll) return out;
  const engine::Rect view = engine::GetRectTransform(book->scroll->gameObject()).ScreenRect();
  const std::vector<MapPieceCollectionCell*> cells = book->Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    const engine::Rect r = engine::GetRectTransform(cells[i]->gameObject()).ScreenRect();
    // Whole, give or take a pixel of rounding.
    if (r.xMin() >= view.xMin() - 1 && r.xMax() <= view.xMax() + 1 && r.yMin() >= view.yMin() - 1 &&
        r.yMax() <= view.yMax() + 1)
      out.push_back(int(i));
  }
  return out;
}

// Flicks through the book until its last cell has been in view, then calls report with the number
// of different cells seen and the total. If the book is missing the step is skipped and report is
// not called.
TouchScript::Step PlayerHand::ScrollBookToEnd(std::function<void(int, int)> report) {
  struct Progress {
    std::set<int> seen;
    int frame = 0; // of the current flick: down, six moves, up, then coasting
    int flicks = 0;
    engine::Vec2 from, to;
  };
  // Held by a shared pointer, so copies of the returned step go on with the same gesture.
  auto p = std::make_shared<Progress>();
  return [p, report = std::move(report)] {
    auto* book = ComponentOfPopup<MapPieceCollectionPopup>(MapPieceCollectionPopup::TEMPLATE);
    if (!book || !book->scroll) return Result::Skip;
    engine::ScrollRect& scroll = *book->scroll;
    const int total = int(book->Cells().size());
    // Collected at each call, also while the grid moves, so cells that only pass through the view
    // are counted. The set keeps a cell seen twice from counting twice.
    for (int i : BookCellsInView()) p->seen.insert(i);
    // An empty book counts as finished; otherwise total - 1 would be -1 and never be found.
    const bool lastInView = total == 0 || p->seen.count(total - 1) > 0;
    const bool resting = !scroll.IsDragging() && scroll.velocity() == engine::Vec2{};
    constexpr int kMoves = 6, kMaxFlicks = 40;
    // Ends only between flicks and with the grid at rest, so no press is left without its lift.
    // The flick limit stops the step even if the last cell never appears; the report then shows
    // fewer cells than the total.
    if (p->frame == 0 && resting && (lastInView || p->flicks >= kMaxFlicks)) {
      report(int(p->seen.size()), total);
      return Result::Done;
    }
    if (p->frame == 0) {
      // A thumb's flick up the lower half of the grid.
      const engine::Rect view = engine::GetRectTransform(scroll.gameObject()).ScreenRect();
      const float x = view.center().x;
      // For a view from y 0 to 1000 the finger goes from 800 up to 350, in six moves of 75 each.
      p->from = {x, view.yMin() + view.height * 0.8f};
      p->to = {x, view.yMin() + view.height * 0.35f};
      engine::PointerInput::Inject(engine::PointerPhase::Down, p->from);
    } else if (p->frame <= kMoves) {
      // Frame 1 gives one sixth of the way and frame 6 gives 1, so the last move lands exactly on
      // the end point.
      const float t = float(p->frame) / kMoves;
      engine::PointerInput::Inject(engine::PointerPhase::Move, p->from + (p->to - p->from) * t);
    } else if (p->frame == kMoves + 1) {
      // The lift follows the last move with no pause, so the grid keeps its speed and coasts on.
      engine::PointerInput::Inject(engine::PointerPhase::Up, p->to);
    } else if (!resting) {
      return Result::Wait; // coasting
    } else {
      // The grid is at rest: count the flick and return to frame 0. The next call records the
      // cells in view before it chooses between ending and another flick.
      ++p->flicks;
      p->frame = 0;
      return Result::Wait;
    }
    // Reached only by the down, move and up frames. While coasting the counter stays at 8.
    ++p->frame;
    return Result::Wait;
  };
}

void PlayerHand::OpenAndCloseBook(TouchScript& script, const std::string& part,
                                  const TouchScript::Step& whileOpen,
                                  int whileOpenTimeoutFrames) const {
  // Being constexpr, the name can be used in the lambda below without a capture.
  constexpr const char* kBook = "MapPieceCollectionPopup";
  script.Then(part, TapWhenPressable([this] { return CollectionButton(); }))
      .Then(part, WaitForPopupShown(kBook), 90);
  // The time limit is the caller's choice, because scrolling through a whole book takes far longer
  // than a single check.
  if (whileOpen) script.Then(part, whileOpen, whileOpenTimeoutFrames);
  script.Then(part, TapWhenPressable([] { return CloseButton(kBook); }))
      .Then(part, WaitForPopupGone(kBook));
}

// Marks a country and closes the dialog again. The first callback runs before any scrolling, the
// second after the tap but with the dialog still open.
void PlayerHand::ChooseCountry(TouchScript& script, const std::string& part,
                               Constants::Country country, const TouchScript::Step& whileOpen,
                               const TouchScript::Step& afterMark) const {
  constexpr const char* kDialog = "CountrySelectPopup";
  script.Then(part, TapWhenPressable([this] { return CountryButton(); }))
      .Then(part, WaitForPopupShown(kDialog), 90);
  if (whileOpen) script.Then(part, whileOpen);
  // The cell has to be reachable before it is tapped. The scroll gets a larger limit than the
  // other waits because it may need several drags, each taking up to 31 calls.
  script.Then(part, ScrollCountryCellIntoView(country), 600)
      .Then(part, TapWhenPressable([country] { return CountryCell(country); }))
      .Then(part, WaitFrames(2));
  if (afterMark) script.Then(part, afterMark);
  script.Then(part, TapWhenPressable([] { return CloseButton(kDialog); }))
      .Then(part, WaitForPopupGone(kDialog));
}

TouchScript::Step PlayerHand::ScrollCountryCellIntoView(Constants::Country country) {
  // A finger drags the grid: down on the view, slides in four frames toward where the cell
  // should be, rests two frames (so it does not fling), lifts and lets the view settle.
  struct Gesture {
    // -1 means that no drag is under way.
    int frame = -1;
    engine::Vec2 from, to;
  };
  auto g = std::make_shared<Gesture>();
  return [g, country] {
    GameObject* cell = CountryCell(country);
    auto* dialog = ComponentOfPopup<CountrySelectPopup>("CountrySelectPopup");
    engine::ScrollRect* scroll = dialog ? dialog->scroll.get() : nullptr;
    if (!cell || !scroll) return TouchScript::Result::Skip;
    if (g->frame < 0) {
      // Checked only between drags, so the step cannot end while the finger is down.
      if (TakesPresses(*cell)) return TouchScript::Result::Done;
      const engine::Rect view = engine::GetRectTransform(scroll->gameObject()).ScreenRect();
      const engine::Rect at = engine::GetRectTransform(*cell).ScreenRect();
      const float reach = 0.35f * view.height;
      // The drag is as long as the cell's distance from the middle, but at most 35 % of the view's
      // height. In a view centred at 500 and 1000 high, a cell at 600 gives -100, so the finger
      // goes from 500 to 400; a cell at 1200 gives -700, cut to -350, and further drags do the
      // rest.
      const float dy = std::clamp(view.center().y - at.center().y, -reach, reach);
      g->from = view.center();
      g->to = {view.center().x, view.center().y + dy};
      g->frame = 0;
    }
    // Call 0 presses, 1 to 4 slide a quarter of the way each, 5 and 6 hold still, and 7 lifts.
    // From 8 on it waits until the vertical speed is zero, or until 30 at the latest, and then
    // allows a new look at the cell.
    const int f = g->frame++;
    if (f == 0)
      engine::PointerInput::Inject(engine::PointerPhase::Down, g->from);
    else if (f <= 4)
      engine::PointerInput::Inject(engine::PointerPhase::Move,
                                   g->from + (g->to - g->from) * (float(f) / 4));
    else if (f <= 6)
      engine::PointerInput::Inject(engine::PointerPhase::Move, g->to);
    else if (f == 7)
      engine::PointerInput::Inject(engine::PointerPhase::Up, g->to);
    else if (f >= 30 || !scroll->velocity().y)
      g->frame = -1;
    return TouchScript::Result::Wait;
  };
}

// Opens and closes the settings, tapping the vibration switch on the way if asked to. The callback
// comes before the flip, so it sees the dialog with the old setting.
void PlayerHand::VisitSettings(TouchScript& script, const std::string& part, bool flip,
                               const TouchScript::Step& whileOpen) const {
  constexpr const char* kDialog = "SettingPopup";
  script.Then(part, TapWhenPressable([this] { return SettingButton(); }))
      .Then(part, WaitForPopupShown(kDialog), 90);
  if (whileOpen) script.Then(part, whileOpen);
  // The two frames after the tap leave time for the switch to react before the dialog is closed.
  if (flip)
    script.Then(part, TapWhenPressable([] { return VibrationSwitch(); })).Then(part, WaitFrames(2));
  script.Then(part, TapWhenPressable([] { return CloseButton(kDialog); }))
      .Then(part, WaitForPopupGone(kDialog));
}

} // namespace Zavik::App
