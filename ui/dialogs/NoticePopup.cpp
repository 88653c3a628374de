/*
 * Shows a translated title and text in a popup that a button or the backdrop closes. Open creates
 * the popup, fills it and shows it, while Start connects the close button.
 */
#include "ui/dialogs/NoticePopup.h"

#include "engine/core/GameObject.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/PopupManager.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik::UI {

void NoticePopup::Init(const std::string& titleTerm, const std::string& bodyTerm) {
  // The terms are translated at this moment and only the resulting strings are handed to the
  // labels.
  if (textTitle) textTitle->SetText(engine::Localization::Translate(titleTerm));
  if (textBody) textBody->SetText(engine::Localization::Translate(bodyTerm));
}

NoticePopup* NoticePopup::Open(const std::string& titleTerm, const std::string& bodyTerm) {
  engine::Popup* p = engine::PopupManager::Create(TEMPLATE);
  if (!p) return nullptr;
  auto* notice = p->GetComponent<NoticePopup>();
  // Filling comes before Show because the template leaves the body text empty.
  if (notice) notice->Init(titleTerm, bodyTerm);
  p->Show();
  return notice;
}

void NoticePopup::Start() {
  if (!buttonClose) return;
  closeListener = buttonClose->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
    if (popup) popup->Hide();
  });
}

void NoticePopup::OnDestroy() {
  // The listener captures this component, so it must end with it; it is null when there was no
  // close button to listen to.
  if (closeListener) closeListener->Dispose();
}

void NoticePopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        DialogParts d = UiFactory::Dialog(scene, parent, TEMPLATE, {860, 560}, "");
        d.popup->closeOnBackdrop = true;
        auto* notice = d.root->AddComponent<NoticePopup>();
        notice->popup = d.popup;
        notice->buttonClose = d.close;
        notice->textTitle = d.title;
        // The body starts empty and wraps, so a longer translation runs over several lines within
        // its 740 by 200 box.
        notice->textBody = UiFactory::Label(scene, d.card, "Body", "", 52, UiPalette::InkSoft,
                                            {{0.5f, 0.5f}, {0, -40}, {740, 200}});
        notice->textBody->wrap = true;
        return d.root;
      });
}

} // namespace Zavik::UI
