/*
 * Asks a yes/no question and turns the outcome into an awaitable value. The component, its button
 * listeners and the waiting task share one heap-held answer, so the task can still finish once the
 * dialog is gone. Opening resets that answer to NotYet, and from then on the first one written
 * stays, because each writer checks for NotYet before it writes.
 */
#include "ui/dialogs/CommonPopup.h"

#include "engine/core/GameObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/PopupManager.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik {
namespace {

using PopupResult = CommonPopup::PopupResult;

/// Looks at the answer now and at the end of every frame until there is one. Only shared state
/// and a handle are kept, so a dialog destroyed meanwhile reads as an answer of No.
engine::Task<PopupResult> WaitForAnswer(std::shared_ptr<PopupResult> result,
                                        engine::Ref<engine::Popup> popup) {
  // The answer is tested before the popup, so a button pressed in the same frame in which the
  // popup goes away still counts.
  while (*result == PopupResult::NotYet) {
    engine::Popup* p = popup.get();
    if (!p || !p->IsVisible()) {
      *result = PopupResult::No;
      break;
    }
    co_await engine::WaitForEndOfFrame();
  }
  // The handle is resolved again because the popup may have been destroyed during the last wait.
  // After a button press this is what closes the dialog.
  if (engine::Popup* p = popup.get()) p->Hide();
  co_return *result;
}

} // namespace

engine::Task<PopupResult> CommonPopup::OpenAndWaitResult(std::string bodyText) {
  *result_ = PopupResult::NotYet;
  if (textBody) textBody->SetText(std::move(bodyText));
  // Show has to come before the wait, which reads a popup that is not visible as No. Without a
  // popup the wait likewise ends with No.
  if (popup) popup->Show();
  return WaitForAnswer(result_, popup);
}

engine::Task<PopupResult> CommonPopup::Ask(std::string bodyText) {
  engine::Popup* p = engine::PopupManager::Create(TEMPLATE);
  CommonPopup* dialog = p ? p->GetComponent<CommonPopup>() : nullptr;
  // With no dialog to show, the wait starts from an answer that is already No and an empty handle,
  // so its loop is skipped and the caller gets No.
  if (!dialog) return WaitForAnswer(std::make_shared<PopupResult>(PopupResult::No), {});
  return dialog->OpenAndWaitResult(std::move(bodyText));
}

void CommonPopup::Start() {
  auto answer = [this](PopupResult r) {
    // The listener holds the shared answer and not the component. A second press, or Yes after No,
    // finds the answer taken and changes nothing.
    return [result = result_, r](const engine::Unit&) {
      if (*result == PopupResult::NotYet) *result = r;
    };
  };
  if (buttonNo) listeners.Add(buttonNo->OnClickAsObservable().Subscribe(answer(PopupResult::No)));
  if (buttonYes)
    listeners.Add(buttonYes->OnClickAsObservable().Subscribe(answer(PopupResult::Yes)));
}

void CommonPopup::OnDestroy() {
  listeners.Dispose();
  // Settles an open question as No for whoever still shares the answer; a button's answer given
  // earlier is kept.
  if (*result_ == PopupResult::NotYet) *result_ = PopupResult::No;
}

void CommonPopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        using F = UI::UiFactory;
        using P = UI::UiPalette;
        UI::DialogParts d = F::Dialog(scene, parent, TEMPLATE, {860, 620}, "");
        // Only its two buttons answer: the round close button would be a third way out.
        engine::Destroy(&d.close->gameObject());
        auto* dialog = d.root->AddComponent<CommonPopup>();
        dialog->popup = d.popup;
        dialog->textBody =
            F::Label(scene, d.card, "Body", "", 56, P::Ink, {{0.5f, 1}, {0, -80}, {740, 260}});
        dialog->textBody->wrap = true;
        auto button = [&](const char* name, const char* term, float x, engine::Color face) {
          engine::Button* b =
              F::Button(scene, d.card, name, {{0.5f, 0}, {x, 70}, {330, 150}}, face, 60);
          engine::Text* label = F::Term(scene, &b->transform(), "Label", term, 64, P::White,
                                        {{0.5f, 0.5f}, {0, 4}, {290, 100}});
          label->shadowColor = engine::Color(0, 0, 0, 0.18f);
          return b;
        };
        dialog->buttonNo = button("ButtonNo", "No", -185, P::InkSoft);
        dialog->buttonYes = button("ButtonYes", "Yes", 185, P::Start);
        return d.root;
      });
}

} // namespace Zavik
