#include "ui/dialogs/SettingPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/l10n/Localization.h"
#include "engine/ui/PopupManager.h"
#include "feedback/SoundManager.h"
#include "feedback/VibrationManager.h"
#include "ui/dialogs/LanguageSetting.h"
#include "ui/dialogs/UiFactory.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik {
namespace {

using F = UI::UiFactory;
using P = UI::UiPalette;

// The settings the switches stand for; the feedback managers own and store them.
// The three switches live on the feedback managers, which a scene may lack (screens built
// on their own in tests): then the switch shows "on" and changes nothing. Each write looks the
// manager up again, so a switch never reaches into a manager that is gone.
using Setting = engine::ReactiveProperty<bool>* (*)();
engine::ReactiveProperty<bool>* VibrationSetting() {
  VibrationManager* m = VibrationManager::I();
  return m ? &m->IsOnVibration : nullptr;
}
engine::ReactiveProperty<bool>* MusicSetting() {
  SoundManager* m = SoundManager::I();
  return m ? &m->IsOnMusic : nullptr;
}
engine::ReactiveProperty<bool>* SoundSetting() {
  SoundManager* m = SoundManager::I();
  return m ? &m->IsOnSound : nullptr;
}
bool ValueOf(Setting setting) {
  engine::ReactiveProperty<bool>* p = setting();
  return p ? p->Value() : true;
}

/// Writes every new value of `toggle` into `setting`; the value handed over at once equals it.
engine::DisposablePtr Bind(ToggleLikeIOS* toggle, Setting setting) {
  engine::Toggle* t = toggle ? toggle->Toggle() : nullptr;
  if (!t) return engine::Disposable::Empty();
  return t->OnValueChangedAsObservable().Subscribe([setting](bool on) {
    if (engine::ReactiveProperty<bool>* p = setting()) p->SetValue(on);
  });
}

/// A row with a translated label on the left and a sliding switch on the right.
ToggleLikeIOS* SwitchRow(engine::Scene& scene, engine::Transform* card, const char* name,
                         const char* term, float y) {
  engine::GameObject* row = F::Box(scene, card, name, {{0.5f, 1}, {0, y}, {720, 120}});
  engine::Text* label =
      F::Term(scene, &row->transform(), "Label", term, 56, P::Ink, {{0, 0.5f}, {0, 0}, {440, 90}});
  label->alignment = engine::TextAnchor::MiddleLeft;

  // The toggle takes the presses over the whole switch; its background is the narrow rail whose
  // two ends are where the knob rests.
  engine::GameObject* sw =
      F::Box(scene, &row->transform(), "Switch", {{1, 0.5f}, {0, 0}, {200, 110}});
  auto* hit = sw->AddComponent<engine::Image>(engine::Color(1, 1, 1, 0));
  hit->raycastTarget = true;
  engine::GameObject* track =
      F::Box(scene, &sw->transform(), "Track", {{0.5f, 0.5f}, {0, 0}, {190, 96}});
  engine::Image* trackImage = F::Card(*track, P::InkSoft, 48, false);
  trackImage->raycastTarget = false;
  engine::GameObject* rail =
      F::Box(scene, &track->transform(), "Rail", {{0.5f, 0.5f}, {0, 0}, {94, 10}});
  auto* railImage = rail->AddComponent<engine::Image>(engine::Color(1, 1, 1, 0));
  railImage->raycastTarget = false;
  engine::GameObject* knob =
      F::Box(scene, &rail->transform(), "Knob", {{0.5f, 0.5f}, {0, 0}, {80, 80}});
  engine::Image* knobImage = F::Card(*knob, P::White, 40, true);
  knobImage->raycastTarget = false;

  auto* toggle = sw->AddComponent<engine::Toggle>();
  toggle->background = railImage;
  // The rail only marks the knob's two ends; the visible track shows the value.
  toggle->onColor = toggle->offColor = engine::Color(1, 1, 1, 0);
  auto* slider = sw->AddComponent<ToggleLikeIOS>();
  slider->toggle = toggle;
  slider->handle = knob;
  slider->track = trackImage;
  slider->trackOnColor = P::Rotate;
  slider->trackOffColor = engine::Color::Hex(0xC8CED8);
  return slider;
}

} // namespace

void SettingPopup::Init() {
  if (ToggleLikeIOS* t = vibrationToggle.get()) t->Init(ValueOf(VibrationSetting));
  if (ToggleLikeIOS* t = musicToggle.get()) t->Init(ValueOf(MusicSetting));
  if (ToggleLikeIOS* t = soundToggle.get()) t->Init(ValueOf(SoundSetting));
  MarkLanguage(engine::Localization::Language());
}

SettingPopup* SettingPopup::Open() {
  engine::Popup* p = engine::PopupManager::Create(TEMPLATE);
  SettingPopup* setting = p ? p->GetComponent<SettingPopup>() : nullptr;
  if (!setting) return nullptr;
  setting->Init();
  p->Show();
  return setting;
}

void SettingPopup::Start() {
  if (buttonClose)
    subscriptions.Add(buttonClose->OnClickAsObservable().Subscribe([this](const engine::Unit&) {
      if (popup) popup->Hide();
    }));
  subscriptions.Add(Bind(vibrationToggle.get(), VibrationSetting));
  subscriptions.Add(Bind(musicToggle.get(), MusicSetting));
  subscriptions.Add(Bind(soundToggle.get(), SoundSetting));
  for (const LanguageButton& l : languageButtons) {
    if (!l.button) continue;
    subscriptions.Add(l.button->OnClickAsObservable().Subscribe(
        [lang = l.lang](const engine::Unit&) { LanguageSetting::Choose(lang); }));
  }
  subscriptions.Add(engine::Localization::OnLanguageChangedAsObservable().Subscribe(
      [this](const std::string& lang) { MarkLanguage(lang); }));
}

void SettingPopup::OnEnable() {
  // The game stands still while the player is in the settings (Back and the close button both
  // end it when the dialog goes away).
  if (!holdsPause) engine::Time::PauseGame();
  holdsPause = true;
}

void SettingPopup::OnDisable() {
  if (holdsPause) engine::Time::ResumeGame();
  holdsPause = false;
}

void SettingPopup::OnDestroy() {
  subscriptions.Dispose();
}

void SettingPopup::MarkLanguage(const std::string& lang) {
  for (const LanguageButton& l : languageButtons)
    if (engine::Image* face = l.face.get()) {
      const bool current = l.lang == lang;
      face->SetColor(current ? P::Setting : P::CardTint);
      if (engine::Button* b = l.button.get())
        if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>())
          label->SetColor(current ? P::White : P::Ink);
    }
}

void SettingPopup::RegisterTemplate() {
  engine::PopupManager::RegisterTemplate(
      TEMPLATE, [](engine::Scene& scene, engine::Transform* parent) {
        UI::DialogParts d = F::Dialog(scene, parent, TEMPLATE, {900, 1040}, "Settings");
        auto* setting = d.root->AddComponent<SettingPopup>();
        setting->popup = d.popup;
        setting->buttonClose = d.close;
        setting->vibrationToggle = SwitchRow(scene, d.card, "Vibration", "Vibration", -220);
        setting->musicToggle = SwitchRow(scene, d.card, "Music", "Music", -360);
        setting->soundToggle = SwitchRow(scene, d.card, "Sound", "Sound", -500);

        engine::Text* language = F::Term(scene, d.card, "LanguageLabel", "Language", 56, P::Ink,
                                         {{0.5f, 1}, {0, -680}, {720, 90}});
        language->alignment = engine::TextAnchor::MiddleLeft;
        const auto& langs = LanguageSetting::Languages();
        const float width = 230, gap = 15;
        const float left = -(width * float(langs.size()) + gap * float(langs.size() - 1)) / 2;
        for (size_t i = 0; i < langs.size(); ++i) {
          const float x = left + width / 2 + float(i) * (width + gap);
          engine::Button* b = F::Button(scene, d.card, "Lang_" + langs[i],
                                        {{0.5f, 0}, {x, 110}, {width, 130}}, P::CardTint, 40);
          // Each language is named in itself, whatever the current language.
          F::Label(scene, &b->transform(), "Label", LanguageSetting::NativeName(langs[i]), 52,
                   P::Ink, {{0.5f, 0.5f}, {0, 4}, {width - 30, 90}});
          setting->languageButtons.push_back({langs[i], b, b->GetComponent<engine::Image>()});
        }
        return d.root;
      });
}

} // namespace Zavik
