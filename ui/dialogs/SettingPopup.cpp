#include "ui/dialogs/SettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PopupManager.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik {

void SettingPopup::Init() {
  // No setting is shown yet; the vibration switch will be set here from the vibration manager.
}

void SettingPopup::Start() {
  if (!buttonClose) return;
  closeListener = buttonClose->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
    if (popup) popup->Hide();
  });
}

void SettingPopup::OnDestroy() {
  if (closeListener) closeListener->Dispose();
}

void SettingPopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        UI::DialogParts d = UI::UiFactory::Dialog(scene, parent, TEMPLATE, {860, 560}, "Settings");
        auto* setting = d.root->AddComponent<SettingPopup>();
        setting->popup = d.popup;
        setting->buttonClose = d.close;
        UI::UiFactory::Term(scene, d.card, "Body", "ComingSoon", 52, UI::UiPalette::InkSoft,
                            {{0.5f, 0.5f}, {0, -40}, {740, 200}});
        return d.root;
      });
}

} // namespace Zavik
