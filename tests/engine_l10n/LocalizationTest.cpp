// Term tables from files, the missing-term rule, language choice and switching.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/l10n/Localization.h"

using namespace engine;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Localization is used through static calls, so its state belongs to the process. Resetting
    // before and after each test keeps a language chosen by one test out of the next.
    ProcessState::ResetAll();
    // The process id keeps test runs going on at the same time apart. Tests within one process
    // reuse the name and rely on TearDown to empty it.
    dir = std::filesystem::temp_directory_path() / ("zavik_l10n_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "l10n");
    Write("en", R"({"Buy": "Buy", "NotEnoughCoins": "Not enough coins"})");
    Write("ja", R"({"Buy": "購入"})");
    Write("zh", R"(not json)");
    Log::SetListener([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to be gone before the fixture is destroyed; a
    // later log line would otherwise write into a dead vector.
    Log::SetListener(nullptr);
    ProcessState::ResetAll();
    std::filesystem::remove_all(dir);
  }
  void Write(const char* lang, const char* json) {
    // The temporary stream closes at the end of the statement, so the table is complete on disk
    // before a test asks for it.
    std::ofstream(dir / "l10n" / (std::string(lang) + ".json")) << json;
  }
  int LogsMentioning(const std::string& s) const {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the text twice still adds 1.
    for (auto& l : logs) n += l.find(s) != std::string::npos;
    return n;
  }
  std::filesystem::path dir;
  std::vector<std::string> logs;
};

TEST_F(LocalizationTest, TranslatesAndShowsMissingTermsAsThemselvesLoggedOnce) {
  Localization::SetAssetsDir(dir.string());
  EXPECT_EQ(Localization::Translate("NotEnoughCoins"), "Not enough coins");
  Localization::SetLanguage("ja");
  EXPECT_EQ(Localization::Translate("Buy"), "購入");
  // Missing in Japanese: the term itself, not the English text; one log line however often.
  EXPECT_EQ(Localization::Translate("NotEnoughCoins"), "NotEnoughCoins");
  EXPECT_EQ(Localization::Translate("NotEnoughCoins"), "NotEnoughCoins");
  EXPECT_EQ(LogsMentioning("NotEnoughCoins"), 1);
  EXPECT_FALSE(Localization::Has("NotEnoughCoins"));
  // A broken file leaves an empty table: every term shows as itself, and it is reported.
  Localization::SetLanguage("zh");
  EXPECT_EQ(Localization::Translate("Buy"), "Buy");
  EXPECT_EQ(LogsMentioning("zh.json"), 1);
}

TEST_F(LocalizationTest, LanguageStreamAndFallbackForUnsupportedLanguages) {
  Localization::SetAssetsDir(dir.string());
  std::vector<std::string> seen;
  auto sub = Localization::OnLanguageChangedAsObservable().Subscribe(
      [&](const std::string& l) { seen.push_back(l); });
  EXPECT_EQ(Localization::SetLanguage("ja"), "ja");
  EXPECT_EQ(Localization::SetLanguage("ja"), "ja"); // no change, no value
  EXPECT_EQ(Localization::SetLanguage("fr"), "en");
  // "en" arrives on subscribing, before any switch; "ja" comes from the first call, nothing from
  // the second, and "en" from the fallback for "fr".
  EXPECT_EQ(seen, (std::vector<std::string>{"en", "ja", "en"}));
  EXPECT_EQ(Localization::Translate("Buy"), "Buy");
  sub->Dispose(); // the language stream outlives this test
}

TEST_F(LocalizationTest, LocaleNamesAndSystemChoice) {
  struct Case {
    const char* locale;
    const char* lang;
  };
  // Names with "_" and tags with "-" must both come down to the bare language, whatever the region
  // or script; an empty result means unsupported.
  const Case cases[] = {
      {"ja_JP.UTF-8", "ja"}, {"zh-Hans-CN", "zh"}, {"zh_TW", "zh"}, {"en-US", "en"},
      {"en_GB@euro", "en"},  {"fr_FR", ""},        {"C.UTF-8", ""}, {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(Localization::LanguageOfLocale(c.locale), c.lang) << c.locale;

  // The platform's list wins over the environment; the first supported entry counts.
  EXPECT_EQ(Localization::DetectSystemLanguage({"de-DE", "zh-CN", "ja-JP"}), "zh");
  const char* saved = std::getenv("LC_ALL");
  // Copied because the pointer from getenv may not survive the setenv calls below; afterwards
  // `saved` only tells set from unset.
  std::string keep = saved ? saved : "";
  ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(Localization::DetectSystemLanguage(), "ja");
  ::setenv("LC_ALL", "de_DE.UTF-8", 1); // set but unsupported: English, LANG is not consulted
  EXPECT_EQ(Localization::DetectSystemLanguage(), "en");
  if (saved)
    ::setenv("LC_ALL", keep.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

TEST_F(LocalizationTest, ShippedTablesParseAndShareTheirTerms) {
  Localization::SetAssetsDir(ZAVIK_SOURCE_DIR "/assets");
  for (const char* lang : {"en", "ja", "zh"}) {
    Localization::SetLanguage(lang);
    EXPECT_TRUE(Localization::Has("NotEnoughCoins")) << lang;
    EXPECT_TRUE(Localization::Has("ConfirmBuy")) << lang;
  }
  // The log gathers over the whole loop, so this one check covers all three languages.
  EXPECT_EQ(LogsMentioning("cannot open"), 0);
}

} // namespace

TEST(LocalizationFill, SlotsFilledInOnePass) {
  struct Case {
    const char* text;
    // Only a view of an array that lives as long as `cases`, so a Case must not be copied out of
    // this test.
    std::initializer_list<std::string_view> values;
    const char* want;
  };
  // Slots go by number, not by order of appearance: the Chinese text has {1} before {0} and still
  // gets 60 and 木头 in the right places. Braces without a number or a closing brace stay as
  // written.
  const Case cases[] = {
      {"Buy {0} for {1} coins?", {"Wood", "60"}, "Buy Wood for 60 coins?"},
      {"要以{1}金币购买{0}吗？", {"木头", "60"}, "要以60金币购买木头吗？"},
      {"{0} and {0}", {"a"}, "a and a"},
      {"saved to {0}", {"/tmp/{1}.png"}, "saved to /tmp/{1}.png"}, // a value is never a slot
      {"{0} of {1}", {"3"}, "3 of {1}"},                           // no value: kept
      {"{x} {} {0", {"v"}, "{x} {} {0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::Fill(c.text, c.values), c.want) << c.text;
}
