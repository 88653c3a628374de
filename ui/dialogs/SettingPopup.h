#pragma once
// SettingPopup: the settings dialog opened from the in-play display. This
// first form has its title and its close button; the vibration switch joins it
// once vibration feedback exists.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"

namespace Zavik {

class SettingPopup : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "SettingPopup";

  engine::Ref<engine::Popup> popup;
  engine::Ref<engine::Button> buttonClose;

  /// Puts the dialog's controls at the current settings (called before it is shown).
  void Init();
  /// Registers the "SettingPopup" template.
  static void RegisterTemplate();

protected:
  void Start() override;
  void OnDestroy() override;

private:
  engine::DisposablePtr closeListener;
};

} // namespace Zavik
