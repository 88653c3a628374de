#include "shop/Toaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PopupManager.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik {

void Toaster::Show(std::string message) {
  engine::Popup* popup = _uiPopup.get();
  if (popup && popup->IsVisible()) popup->HideImmediately();
  if (_messageText) _messageText->SetText(std::move(message));
  if (popup) popup->Show();
}

const std::string& Toaster::Message() const {
  static const std::string none;
  return _messageText ? _messageText->text() : none;
}

void Toaster::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        using F = UI::UiFactory;
        using P = UI::UiPalette;
        engine::GameObject* root = F::Fill(scene, parent, TEMPLATE);
        auto* popup = root->AddComponent<engine::Popup>(TEMPLATE);
        // It only informs: presses go through to the dialog beneath, and it is kept for the
        // next message.
        popup->modal = false;
        popup->destroyOnHide = false;
        popup->autoHideSeconds = SHOWN_SECONDS;
        popup->showTransition = engine::ViewTransition::Scale;
        popup->hideTransition = engine::ViewTransition::Fade;
        engine::GameObject* pill =
            F::Box(scene, &root->transform(), "Pill", {{0.5f, 0.5f}, {0, -80}, {760, 150}});
        F::Card(*pill, P::Ink, 75)->raycastTarget = false;
        auto* toaster = root->AddComponent<Toaster>();
        toaster->_uiPopup = popup;
        toaster->_messageText = F::Label(scene, &pill->transform(), "Message", "", 58, P::White,
                                         {{0.5f, 0.5f}, {0, 2}, {700, 120}});
        return root;
      });
}

} // namespace Zavik
