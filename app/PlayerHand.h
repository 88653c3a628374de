#pragma once
// PlayerHand: what the bot and the screenshot tour press beyond the start and
// turn buttons — the collection book, the country dialog, the settings and
// the shop —
// found through the screens' own fields and the dialogs' components, and the
// TouchScript steps that open and close them through injected touches only.
//
// A widget that is not there (a dialog not built, a field not present) is
// answered with nullptr, and a step asking for it skips its part.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneAssembly.h"
#include "app/TouchScript.h"
#include "game/Constants.h"

namespace engine {
class GameObject;
class Popup;
} // namespace engine

namespace Zavik::App {

class PlayerHand {
public:
  explicit PlayerHand(GameScene& scene) : scene_(scene) {}

  /// The visible popup made from template `name`, or nullptr.
  static engine::Popup* FindPopup(std::string_view name);
  /// A press at the centre of `widget` lands on it (or on something inside it).
  static bool TakesPresses(engine::GameObject& widget);

  /// The footer's collection button (through FooterMenu::collectionProgress).
  engine::GameObject* CollectionButton() const;
  /// A country button that takes presses now (the title's or the footer's).
  engine::GameObject* CountryButton() const;
  /// The in-play settings button (UiInplay::btnSetting).
  engine::GameObject* SettingButton() const;
  /// The open settings dialog's vibration switch.
  static engine::GameObject* VibrationSwitch();
  /// The open country dialog's cell of `country`.
  static engine::GameObject* CountryCell(Constants::Country country);
  /// The close button of the open popup `name`.
  static engine::GameObject* CloseButton(std::string_view name);
  /// The footer's shop button.
  engine::GameObject* ShopButton() const;
  /// The open shop's cell of article `articleId`, scrolled into view; nullptr when not there.
  static engine::GameObject* ShopCell(int articleId);
  /// The open confirmation's Yes or No button.
  static engine::GameObject* ConfirmButton(bool yes);

  /// Taps the widget `find` answers once it takes presses; skips when there is none.
  template <class Find> static TouchScript::Step TapWhenPressable(Find find) {
    return [find] {
      engine::GameObject* w = find();
      if (!w) return TouchScript::Result::Skip;
      if (!TakesPresses(*w)) return TouchScript::Result::Wait;
      Tap(*w);
      return TouchScript::Result::Done;
    };
  }
  /// Drags the country dialog's grid by touch until the cell of `country` takes presses.
  static TouchScript::Step ScrollCountryCellIntoView(Constants::Country country);
  /// Waits until the popup `name` is fully shown.
  static TouchScript::Step WaitForPopupShown(std::string name);
  /// Waits until no popup `name` is on the screen (hiding ones included).
  static TouchScript::Step WaitForPopupGone(std::string name);
  /// Waits `frames` frames.
  static TouchScript::Step WaitFrames(int frames);
  /// Closes, through their close buttons, popups a skipped part left open.
  static TouchScript::Step DismissPopups();

  /// Queues: open the book from the footer, wait for it, [then `whileOpen`], close it.
  void OpenAndCloseBook(TouchScript& script, const std::string& part,
                        const TouchScript::Step& whileOpen = nullptr,
                        int whileOpenTimeoutFrames = TouchScript::kDefaultTimeoutFrames) const;
  /// A step for the open book: drags its grid up with injected touches, flick after flick, until
  /// the last cell is in view and the grid rests, then tells `report` how many cells were seen
  /// whole in the viewport along the way and how many there are. Skips when no book is open.
  static TouchScript::Step ScrollBookToEnd(std::function<void(int seen, int total)> report);
  /// Cells of the open book seen whole in its viewport now (indices into its Cells()).
  static std::vector<int> BookCellsInView();
  /// Queues: open the country dialog, [then `whileOpen`], choose `country`, close it.
  void ChooseCountry(TouchScript& script, const std::string& part, Constants::Country country,
                     const TouchScript::Step& whileOpen = nullptr,
                     const TouchScript::Step& afterMark = nullptr) const;
  /// Queues: open the settings, [then `whileOpen`], flip the vibration switch if `flip`, close.
  void VisitSettings(TouchScript& script, const std::string& part, bool flip,
                     const TouchScript::Step& whileOpen = nullptr) const;

  /// Queues: open the shop from the footer and wait for it. `active` (may be null) is asked
  /// before each step of these and of the other shop steps: false makes them do nothing.
  void OpenShop(TouchScript& script, const std::string& part,
                const std::function<bool()>& active = nullptr) const;
  /// Queues: press the cell of the article `articleId()` answers (asked when the step runs).
  static void PressShopCell(TouchScript& script, const std::string& part,
                            const std::function<int()>& articleId,
                            const std::function<bool()>& active = nullptr);
  /// Queues: wait for the confirmation, [then `whileOpen`], answer it, wait until it is gone.
  static void AnswerConfirmation(TouchScript& script, const std::string& part, bool yes,
                                 const TouchScript::Step& whileOpen = nullptr,
                                 const std::function<bool()>& active = nullptr);
  /// Queues: close the open shop and wait until it is gone.
  static void CloseShop(TouchScript& script, const std::string& part,
                        const std::function<bool()>& active = nullptr);

private:
  static void Tap(engine::GameObject& widget);
  GameScene& scene_;
};

} // namespace Zavik::App
