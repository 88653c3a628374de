#pragma once
// NoticePopup: a small dialog with a title, a line of text and a close button.
// The footer's shop and collection buttons open it until their own screens
// exist, so a press always answers with something true.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Text.h"

namespace Zavik::UI {

class NoticePopup : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "NoticePopup";

  engine::Ref<engine::Popup> popup;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Text> textBody;

  /// Shows the translations of `titleTerm` and `bodyTerm`.
  void Init(const std::string& titleTerm, const std::string& bodyTerm);
  /// Creates a fresh notice, fills it and shows it; nullptr when the template is missing.
  static NoticePopup* Open(const std::string& titleTerm, const std::string& bodyTerm);
  /// Registers the "NoticePopup" template.
  static void RegisterTemplate();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::DisposablePtr closeListener;
};

} // namespace Zavik::UI
