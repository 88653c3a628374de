/*
 * Applies and stores the language choice, with the localization system as the one source of which
 * languages exist.
 */
#include "ui/dialogs/LanguageSetting.h"

#include <algorithm>

#include "engine/l10n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Zavik {

const std::vector<std::string>& LanguageSetting::Languages() {
  return engine::Localization::SupportedLanguages();
}

std::string LanguageSetting::NativeName(std::string_view lang) {
  // Each name is a term of its own, so that every font subset carries its characters.
  return engine::Localization::Translate("LanguageName/" + std::string(lang));
}

bool LanguageSetting::ApplyStored() {
  if (!engine::PlayerPrefs::HasKey(KEY)) return false;
  const std::string lang = engine::PlayerPrefs::GetString(KEY);
  const auto& all = Languages();
  // A stored value that is no longer offered is ignored and the current language stays.
  if (std::find(all.begin(), all.end(), lang) == all.end()) return false;
  engine::Localization::SetLanguage(lang);
  return true;
}

void LanguageSetting::Choose(std::string_view lang) {
  // What gets stored is the language SetLanguage reports back, which need not be the one
  // requested.
  const std::string used = engine::Localization::SetLanguage(lang);
  engine::PlayerPrefs::SetString(KEY, used);
}

} // namespace Zavik
