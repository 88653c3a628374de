#pragma once
// SettingPopup: the settings dialog — switches for vibration, music and sound,
// bound to the feedback managers' settings, and the language choice. While it
// is open the game's clock stands still (the falling piece, the camera climb
// and the game's waits), and runs on once it has gone away.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popup.h"
#include "ui/dialogs/ToggleLikeIOS.h"

namespace Zavik {

class SettingPopup : public engine::Component {
public:
  static constexpr const char* TEMPLATE = "SettingPopup";

  /// One language button: its code and the frame that marks the current language.
  struct LanguageButton {
    std::string lang;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> face;
  };

  engine::Ref<engine::Popup> popup;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<ToggleLikeIOS> vibrationToggle;
  engine::Ref<ToggleLikeIOS> musicToggle;
  engine::Ref<ToggleLikeIOS> soundToggle;
  std::vector<LanguageButton> languageButtons;

  /// Puts the switches at the current settings without animation (called before it is shown).
  void Init();
  /// Creates a fresh dialog, fills it and shows it; nullptr when the template is missing.
  static SettingPopup* Open();
  /// Registers the "SettingPopup" template.
  static void RegisterTemplate();

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void MarkLanguage(const std::string& lang);
  engine::CompositeDisposable subscriptions;
  bool holdsPause = false;
};

} // namespace Zavik
