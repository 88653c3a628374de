#include "app/PlayerHand.h"

#include <vector>

#include "data/Country.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/CountryModel.h"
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
  return r ? &r->gameObject() : nullptr;
}

bool Clickable(const GameObject& go) {
  return go.GetComponent<engine::Button>() || go.GetComponent<engine::Toggle>();
}

/// The first active widget under `root` (itself included) whose name contains `part`.
GameObject* FindNamedWidget(GameObject& root, std::string_view part) {
  if (!root.activeInHierarchy()) return nullptr;
  if (root.name().find(part) != std::string::npos && Clickable(root)) return &root;
  for (engine::Transform* ch : root.transform().children())
    if (GameObject* w = FindNamedWidget(ch->gameObject(), part)) return w;
  return nullptr;
}

template <class T> T* ComponentOfPopup(std::string_view name) {
  engine::Popup* p = PlayerHand::FindPopup(name);
  return p ? p->gameObject().GetComponentInChildren<T>() : nullptr;
}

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

template <class P> GameObject* CellOf(P* dialog, Constants::Country country) {
  if constexpr (requires { dialog->countrySelectCells; }) {
    if (!dialog) return nullptr;
    for (const auto& cell : dialog->countrySelectCells) {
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

template <class P> GameObject* OpenButtonOf(P* progress) {
  if constexpr (requires { progress->_button; })
    if (progress && progress->_button) return ObjectOf(progress->_button);
  return progress ? &progress->gameObject() : nullptr;
}

} // namespace

engine::Popup* PlayerHand::FindPopup(std::string_view name) {
  for (engine::Popup* p : engine::PopupManager::VisiblePopups())
    if (p->templateName() == name && !p->IsMarkedForDestroy()) return p;
  return nullptr;
}

bool PlayerHand::TakesPresses(GameObject& widget) {
  if (!widget.activeInHierarchy()) return false;
  GameObject* hit =
      engine::UiSystem::Raycast(engine::GetRectTransform(widget).ScreenRect().center());
  return hit && hit->transform().IsChildOf(&widget.transform());
}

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

GameObject* PlayerHand::CloseButton(std::string_view name) {
  GameObject* w = nullptr;
  if (name == "SettingPopup") w = CloseButtonOf(ComponentOfPopup<SettingPopup>(name));
  if (name == "CountrySelectPopup") w = CloseButtonOf(ComponentOfPopup<CountrySelectPopup>(name));
  if (w) return w;
  engine::Popup* p = FindPopup(name);
  return p ? FindNamedWidget(p->gameObject(), "Close") : nullptr;
}

TouchScript::Step PlayerHand::WaitForPopupShown(std::string name) {
  return [name] {
    engine::Popup* p = FindPopup(name);
    return p && p->state() == engine::ViewState::Shown ? Result::Done : Result::Wait;
  };
}

TouchScript::Step PlayerHand::WaitForPopupGone(std::string name) {
  return [name] { return FindPopup(name) ? Result::Wait : Result::Done; };
}

TouchScript::Step PlayerHand::WaitFrames(int frames) {
  return [left = frames]() mutable { return left-- > 0 ? Result::Wait : Result::Done; };
}

TouchScript::Step PlayerHand::DismissPopups() {
  return [] {
    std::vector<engine::Popup*> open = engine::PopupManager::VisiblePopups();
    if (open.empty()) return Result::Done;
    engine::Popup* top = open.back();
    if (top->state() != engine::ViewState::Shown) return Result::Wait;
    GameObject* close = FindNamedWidget(top->gameObject(), "Close");
    if (!close) return Result::Skip;
    if (TakesPresses(*close)) Tap(*close);
    return Result::Wait;
  };
}

void PlayerHand::OpenAndCloseBook(TouchScript& script, const std::string& part,
                                  const TouchScript::Step& whileOpen) const {
  constexpr const char* kBook = "MapPieceCollectionPopup";
  script.Then(part, TapWhenPressable([this] { return CollectionButton(); }))
      .Then(part, WaitForPopupShown(kBook), 90);
  if (whileOpen) script.Then(part, whileOpen);
  script.Then(part, TapWhenPressable([] { return CloseButton(kBook); }))
      .Then(part, WaitForPopupGone(kBook));
}

void PlayerHand::ChooseCountry(TouchScript& script, const std::string& part,
                               Constants::Country country,
                               const TouchScript::Step& whileOpen) const {
  constexpr const char* kDialog = "CountrySelectPopup";
  script.Then(part, TapWhenPressable([this] { return CountryButton(); }))
      .Then(part, WaitForPopupShown(kDialog), 90);
  if (whileOpen) script.Then(part, whileOpen);
  script.Then(part, TapWhenPressable([country] { return CountryCell(country); }))
      .Then(part, WaitFrames(2))
      .Then(part, TapWhenPressable([] { return CloseButton(kDialog); }))
      .Then(part, WaitForPopupGone(kDialog));
}

void PlayerHand::VisitSettings(TouchScript& script, const std::string& part, bool flip,
                               const TouchScript::Step& whileOpen) const {
  constexpr const char* kDialog = "SettingPopup";
  script.Then(part, TapWhenPressable([this] { return SettingButton(); }))
      .Then(part, WaitForPopupShown(kDialog), 90);
  if (whileOpen) script.Then(part, whileOpen);
  if (flip)
    script.Then(part, TapWhenPressable([] { return VibrationSwitch(); })).Then(part, WaitFrames(2));
  script.Then(part, TapWhenPressable([] { return CloseButton(kDialog); }))
      .Then(part, WaitForPopupGone(kDialog));
}

} // namespace Zavik::App
