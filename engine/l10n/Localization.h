#pragma once
// Localization: one term table per language, loaded from
// <assets>/l10n/<lang>.json (a JSON object of term -> text). The language
// follows the system locale unless the app overrides it (--lang). A term the
// current table lacks is shown as the term itself and logged once, so a
// missing translation is visible but never breaks a screen.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reactive/Observable.h"

namespace engine {

class Localization {
public:
  /// The languages the game ships: "en", "ja", "zh".
  static const std::vector<std::string>& SupportedLanguages();
  /// The term table of `lang`, relative to the assets folder ("l10n/<lang>.json"): the files
  /// of the translations are named, never listed.
  static std::string TableFile(std::string_view lang);

  /// Where the l10n/ folder lives (the assets folder). Reloads the current language's table.
  static void SetAssetsDir(std::string dir);
  /// Switches to `lang` ("en", "ja" or "zh"; anything else falls back to "en"), loads its table
  /// and notifies the language stream if the language changed. Returns the language now used.
  static std::string SetLanguage(std::string_view lang);
  /// The current language code.
  static const std::string& Language();

  /// The text of `term` in the current language, or `term` itself when missing (logged once).
  static std::string Translate(std::string_view term);
  /// True when the current table has `term`.
  static bool Has(std::string_view term);
  /// The text of `term` in `lang` whatever the current language; "" when missing (not logged).
  static std::string TranslateIn(std::string_view lang, std::string_view term);

  /// `text` with each "{i}" slot replaced by `values[i]` in one pass (a value is never read as
  /// a slot); a slot without a value stays as written.
  static std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

  /// The current language at once, then every change.
  static Observable<std::string> OnLanguageChangedAsObservable();

  /// Maps a locale name such as "ja_JP.UTF-8", "zh-Hans-CN" or "en-US" to a supported
  /// language, or "" when it names none of them.
  static std::string LanguageOfLocale(std::string_view locale);
  /// The system's language: the first supported one in `preferredLocales` (the platform's list,
  /// e.g. SDL's preferred locales), else LC_ALL / LC_MESSAGES / LANG, else "en".
  static std::string DetectSystemLanguage(const std::vector<std::string>& preferredLocales = {});

  /// Replaces a language's table from JSON text (tests, content tools). False on malformed JSON.
  static bool LoadFromString(std::string_view lang, std::string_view json);
  /// Back to English with no tables and no assets folder (tests).
  static void Reset();
};

} // namespace engine
