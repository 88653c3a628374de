/*
 * Answers text lookups from term tables kept in one process-wide state, keyed by language code.
 * Lookups and language switches pass through EnsureLoaded, which reads a table from disk when it
 * is first needed, so callers need only name the assets folder beforehand. The current language is
 * a reactive property, which lets subscribers follow a switch. Fill and the locale functions work
 * without that state; detection merely returns a code, which takes effect once it is passed to
 * SetLanguage.
 */
#include "engine/l10n/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/AssetFile.h"
#include "engine/reactive/ReactiveProperty.h"

namespace engine {
namespace {

using Table = std::unordered_map<std::string, std::string>;

struct State {
  std::string assetsDir;
  std::map<std::string, Table, std::less<>> tables;
  // Languages not to be read from disk again: a read was tried, successful or not, or the table
  // came from LoadFromString.
  std::set<std::string> loadedFromDisk;
  std::set<std::string, std::less<>> reportedMissing; // "lang:term", so each is logged once
  ReactiveProperty<std::string> language{std::string("en")};
};

// Built on first use, so static initialisers in other source files can call in whatever their
// order.
State& S() {
  static State s;
  return s;
}
const bool kRegistered = ProcessState::Register("l10n.Localization", [] { Localization::Reset(); });

bool Supported(std::string_view lang) {
  const auto& langs = Localization::SupportedLanguages();
  return std::find(langs.begin(), langs.end(), lang) != langs.end();
}

// Fills a local table and moves it out at the end, so `out` keeps its contents when the text is
// malformed or not an object. With exceptions off, a parse error yields a discarded value, which
// fails the is_object test.
bool ParseInto(std::string_view lang, std::string_view text, Table& out) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return false;
  Table t;
  for (auto& [k, v] : j.items())
    if (v.is_string())
      t[k] = v.get<std::string>();
    else
      Log::Warning("l10n " + std::string(lang) + ": term " + k + " is not a string; skipped");
  out = std::move(t);
  return true;
}

// Reads <assets>/l10n/<lang>.json once per assets folder; a missing or broken
// file leaves an empty table (every term then shows as itself).
void EnsureLoaded(const std::string& lang) {
  auto& s = S();
  if (s.assetsDir.empty() || s.loadedFromDisk.count(lang)) return;
  // Marked before the read, so a missing or broken file is tried and logged once instead of on
  // every lookup.
  s.loadedFromDisk.insert(lang);
  std::string path = s.assetsDir + "/" + Localization::TableFile(lang);
  std::optional<std::string> text = ReadAssetFile(path);
  if (!text) {
    Log::Warning("l10n: cannot open " + path);
    return;
  }
  Table t;
  if (!ParseInto(lang, *text, t)) {
    Log::Error("l10n: " + path + " is not a JSON object of term -> text");
    return;
  }
  s.tables[lang] = std::move(t);
}

std::string Lower(std::string_view v) {
  std::string out(v);
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

} // namespace

// A language added here also needs a case in LanguageOfLocale, or detection cannot return it.
const std::vector<std::string>& Localization::SupportedLanguages() {
  static const std::vector<std::string> langs = {"en", "ja", "zh"};
  return langs;
}

std::string Localization::TableFile(std::string_view lang) {
  return "l10n/" + std::string(lang) + ".json";
}

void Localization::SetAssetsDir(std::string dir) {
  auto& s = S();
  s.assetsDir = std::move(dir);
  s.loadedFromDisk.clear();
  EnsureLoaded(s.language.Value());
}

std::string Localization::SetLanguage(std::string_view lang) {
  std::string chosen(lang);
  if (!Supported(chosen)) {
    Log::Warning("l10n: unsupported language '" + chosen + "', using en");
    chosen = "en";
  }
  // Loaded before the value changes, so subscribers that translate during the notification find
  // the new table.
  EnsureLoaded(chosen);
  S().language.SetValue(chosen);
  return chosen;
}

const std::string& Localization::Language() {
  return S().language.Value();
}

std::string Localization::Translate(std::string_view term) {
  auto& s = S();
  const std::string& lang = s.language.Value();
  EnsureLoaded(lang);
  if (auto t = s.tables.find(lang); t != s.tables.end())
    if (auto it = t->second.find(std::string(term)); it != t->second.end()) return it->second;
  std::string key = lang + ":" + std::string(term);
  if (s.reportedMissing.insert(key).second)
    Log::Warning("l10n " + lang + ": missing term \"" + std::string(term) + "\"");
  return std::string(term);
}

bool Localization::Has(std::string_view term) {
  auto& s = S();
  EnsureLoaded(s.language.Value());
  auto t = s.tables.find(s.language.Value());
  return t != s.tables.end() && t->second.count(std::string(term));
}

std::string Localization::TranslateIn(std::string_view lang, std::string_view term) {
  const std::string code(lang);
  if (!Supported(code)) return {};
  EnsureLoaded(code);
  auto& s = S();
  if (auto t = s.tables.find(code); t != s.tables.end())
    if (auto it = t->second.find(std::string(term)); it != t->second.end()) return it->second;
  return {};
}

// With values "3" and "10", "{0}/{1}" becomes "3/10", while "{2}" stays as written because slot 2
// is not below the count of 2.
std::string Localization::Fill(std::string_view text,
                               std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text[i] == '{' ? text.find('}', i + 1) : std::string_view::npos;
    const std::string_view digits =
        close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
    // Two digits at most keeps stoul in range. In "{x{0}" the first brace encloses "x{0", which is
    // no number, so that brace is copied and the scan still reaches "{0}".
    const bool isSlot = !digits.empty() && digits.size() <= 2 &&
                        digits.find_first_not_of("0123456789") == std::string_view::npos;
    // Text that is no slot gets the first index out of range, so one comparison covers both cases.
    const size_t slot = isSlot ? std::stoul(std::string(digits)) : values.size();
    if (slot < values.size()) {
      out += values.begin()[slot];
      // The loop's increment then steps past the closing brace.
      i = close;
    } else {
      out += text[i];
    }
  }
  return out;
}

Observable<std::string> Localization::OnLanguageChangedAsObservable() {
  return S().language.AsObservable();
}

std::string Localization::LanguageOfLocale(std::string_view locale) {
  std::string l = Lower(locale);
  if (l.empty() || l == "c" || l == "posix") return "";
  // "ja_JP.UTF-8", "zh-Hans-CN", "en_US@euro": the language is the first subtag.
  size_t end = l.find_first_of("_-.@");
  // Without a separator `end` is npos and the whole name is the code. "zh-Hans-CN" gives "zh";
  // "C.UTF-8" gives "c", which matches nothing below.
  std::string code = l.substr(0, end);
  if (code == "zh" || code == "cmn") return "zh";
  if (code == "ja" || code == "jp") return "ja";
  if (code == "en") return "en";
  return "";
}

std::string Localization::DetectSystemLanguage(const std::vector<std::string>& preferredLocales) {
  for (const auto& loc : preferredLocales)
    if (auto lang = LanguageOfLocale(loc); !lang.empty()) return lang;
  // POSIX precedence; LANGUAGE may list several ("ja:en").
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. With LC_ALL "fr_FR" and LANG "ja_JP" the result is "en",
    // since LC_ALL ends the search; LANGUAGE is reached when the other three are unset or empty.
    if (!v || !*v) continue;
    std::string_view list(v);
    while (!list.empty()) {
      size_t colon = list.find(':');
      if (auto lang = LanguageOfLocale(list.substr(0, colon)); !lang.empty()) return lang;
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
    // A set but unsupported LC_ALL still overrides what comes after it.
    if (std::string_view(var) != "LANGUAGE") break;
  }
  return "en";
}

bool Localization::LoadFromString(std::string_view lang, std::string_view json) {
  Table t;
  if (!ParseInto(lang, json, t)) return false;
  auto& s = S();
  s.tables[std::string(lang)] = std::move(t);
  // Keeps EnsureLoaded from replacing this table with the file's, until SetAssetsDir clears the
  // marks.
  s.loadedFromDisk.insert(std::string(lang));
  return true;
}

void Localization::Reset() {
  auto& s = S();
  s.assetsDir.clear();
  s.tables.clear();
  s.loadedFromDisk.clear();
  s.reportedMissing.clear();
  // Set last, so subscribers notified of the change already see the cleared tables. The property
  // itself is kept, not rebuilt.
  s.language.SetValue("en");
}

} // namespace engine
