#pragma once
// CommonPopup: the yes/no confirmation dialog. The caller creates it by name
// and awaits OpenAndWaitResult; the wait ends with the button pressed, and
// with No whenever the dialog goes away in any other way (Back, the backdrop,
// its destruction). The wait holds no pointer to the dialog, so it never
// resumes into a destroyed one.
//
//   auto* dialog =
//   engine::PopupManager::Create(CommonPopup::TEMPLATE)->GetComponent<CommonPopup>(); if (co_await
//   dialog->OpenAndWaitResult(engine::Localization::Translate("ConfirmBuy")) ==
//       CommonPopup::PopupResult::Yes) ...

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"

namespace Zavik {

class CommonPopup : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "CommonPopup";

  enum class PopupResult : int32_t { NotYet = 0, Yes = 1, No = 2 };

  engine::Ref<engine::Popup> popup;
  engine::Ref<engine::Button> buttonNo;
  engine::Ref<engine::Button> buttonYes;
  engine::Ref<engine::Text> textBody;

  /// The answer so far (NotYet until a button is pressed or the dialog goes away).
  PopupResult result() const { return *result_; }
  /// Shows the dialog with `bodyText` and completes with Yes or No (see the file comment).
  engine::Task<PopupResult> OpenAndWaitResult(std::string bodyText);
  /// Creates a fresh dialog and opens it: the usual way to ask.
  static engine::Task<PopupResult> Ask(std::string bodyText);
  /// Registers the "CommonPopup" template.
  static void RegisterTemplate();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  std::shared_ptr<PopupResult> result_ = std::make_shared<PopupResult>(PopupResult::NotYet);
  engine::CompositeDisposable listeners;
};

} // namespace Zavik
