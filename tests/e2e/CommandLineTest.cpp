// The executable as a player or a script starts it, and the seeded run that
// the soak and benchmark runs rely on.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "data/Country.h"
#include "data/SaveDataKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/CountryModel.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/RunExecutable.h"

namespace Zavik::Test {
namespace {

using Result = TestSupport::ExecutableRun;
using TestSupport::RunZavik;
// Runs the built executable with various arguments and checks its exit status, its stdout line by
// line and its log. Other tests play inside the test process, to show that a seed fixes the game
// and that a country chosen on the command line is still there at the next launch. The output is
// matched against full-line patterns, so a change in its wording or order has to be made here as
// well.
std::filesystem::path Executable() {
  return TestSupport::ZavikExecutable();
}

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts newline characters, so a last line without one would not be included.
int Lines(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

} // namespace

TEST_F(GameRun, TheExecutableAnswersItsCommandLine) {
  ASSERT_TRUE(std::filesystem::exists(Executable())) << Executable();
  const std::string data = " --data-dir " + dir.string();
  struct Case {
    std::string args;
    int status;
  };
  for (const Case& c :
       {Case{"--help", 0}, Case{"--no-such-option", 2}, Case{"--autoplay 0", 2},
        Case{"--headless --frames 30" + data, 0},
        // An empty path is a usage error, never "the default" (for --data-dir: the real profile).
        Case{"--headless --frames 1 --data-dir ''", 2},
        Case{"--headless --frames 1 --assets ''" + data, 2},
        Case{"--headless --frames 1 --screenshot ''" + data, 2},
        // A screenshot that cannot be written fails the run that asked for it.
        Case{"--offscreen --size 64x64 --frames 2 --screenshot /dev/full" + data, 1}}) {
    EXPECT_EQ(RunZavik(c.args, "ZAVIK_MSAA=0").status, c.status) << c.args;
  }
  EXPECT_NE(ReadText(dir / "zavik.log").find("screenshot: cannot write /dev/full: No space left"),
            std::string::npos);
  EXPECT_EQ(ReadText(dir / "zavik.log").find("screenshot written: /dev/full"), std::string::npos);
  EXPECT_EQ(Lines(RunZavik("--list-regions Japan").out), 47);
  // The help lists the countries by hand: every country the game has is named there.
  const std::string help = RunZavik("--help").out;
  for (Constants::Country c : Constants::kAllCountries)
    EXPECT_NE(help.find(std::string(EnumName(c))), std::string::npos) << EnumName(c);

  const Result bot = RunZavik("--headless --autoplay 3 --seed 1" + data);
  EXPECT_EQ(bot.status, 0);
  std::istringstream lines(bot.out);
  std::string line;
  const std::regex game(R"(game [1-3] country=USA count=\d+ reward=\d+ balance=\d+)");
  const std::regex summary(
      R"(autoplay games=3 mean_count=\d+\.\d+ max_count=\d+ balance=\d+ interstitials=\d+)");
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(std::regex_match(line, game)) << line;
  }
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_TRUE(std::regex_match(line, summary)) << line;
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

// A bot run with ads and a review request: the summary counts the interstitials the log shows,
// and every game's line carries its own credit, the review game's too (its credit comes after
// the rating dialog, which the bot answers with "Not now").
TEST_F(GameRun, ABotRunCountsItsInterstitialsAndEveryLineCarriesItsCredit) {
  const Result bot = RunZavik(
      "--headless --autoplay 12 --seed 1 --ads fill=1 --review-ask --data-dir " + dir.string());
  ASSERT_EQ(bot.status, 0);
  std::istringstream lines(bot.out);
  std::string line;
  const std::regex game(R"(game (\d+) country=\w+ count=\d+ reward=(\d+) balance=(\d+))");
  const std::regex summary(R"(autoplay games=12 .* balance=(\d+) interstitials=(\d+))");
  // shown starts at -1 so that a run without a summary line fails the check for at least one
  // interstitial.
  int sum = 0, games = 0, shown = -1;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, m, game)) {
      sum += std::stoi(m[2]);
      EXPECT_EQ(std::stoi(m[3]), sum) << line;
      ++games;
    } else if (std::regex_match(line, m, summary)) {
      // Compared with the rewards read so far, so the summary has to come after the last game
      // line.
      EXPECT_EQ(std::stoi(m[1]), sum);
      shown = std::stoi(m[2]);
    }
  }
  EXPECT_EQ(games, 12);
  EXPECT_GE(shown, 1);
  std::ifstream log(dir / "zavik.log");
  int logged = 0, reviews = 0;
  while (std::getline(log, line)) {
    // Adds 1 for a line that contains the text, so it counts lines and not occurrences.
    logged += line.find("Showing interstitial ad.") != std::string::npos;
    reviews += line.find("Review service: not now") != std::string::npos;
  }
  EXPECT_EQ(logged, shown);
  EXPECT_EQ(reviews, 1) << "the third game over asks for a review, once";
}

// A player's run names no ad option: no stand-in ad network or review service, so the ad
// controller meets a device with no ad (its failed load, then "not ready" at every attempt) and
// nothing full-screen or banner ever shows; the review the run asks for is never made.
TEST_F(GameRun, APlayersRunShowsNoAdAndNoBanner) {
  const Result bot = RunZavik("--headless --autoplay 12 --seed 1 --data-dir " + dir.string());
  ASSERT_EQ(bot.status, 0);
  EXPECT_NE(bot.out.find(" interstitials=0\n"), std::string::npos) << bot.out;
  std::ifstream log(dir / "zavik.log");
  std::string line;
  int failedLoads = 0, notReady = 0, shown = 0;
  while (std::getline(log, line)) {
    failedLoads +=
        line.find("interstitial ad failed to load an ad with error : ") != std::string::npos;
    notReady += line.find("Interstitial ad is not ready yet.") != std::string::npos;
    shown += line.find("Showing interstitial ad.") != std::string::npos;
  }
  EXPECT_EQ(failedLoads, 1);
  EXPECT_GE(notReady, 1) << "attempts were made and found no ad";
  EXPECT_EQ(shown, 0);
  // --review-ask alone has no review service to ask: a clear error.
  EXPECT_EQ(RunZavik("--headless --frames 1 --review-ask --data-dir " + dir.string()).status, 2);
  EXPECT_EQ(
      RunZavik("--headless --frames 1 --ads local --review-ask --data-dir " + dir.string()).status,
      0);
}

TEST_F(GameRun, TheSameSeedAndTouchesPlayTheSameGame) {
  std::vector<int> regions[3];
  int counts[3];
  for (int run = 0; run < 3; ++run) {
    // Runs 0 and 1 share seed 11 and run 2 takes 12. Each gets its own folder, so nothing stored
    // by an earlier run can influence the next.
    Launch(run < 2 ? 11 : 12, NewFolder());
    regions[run] = BotGame(/*careful=*/8);
    counts[run] = Count();
    Close();
  }
  // Demands a few regions first, since two empty lists would also be equal.
  EXPECT_GE(regions[0].size(), 3u);
  EXPECT_EQ(regions[0], regions[1]);
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_NE(regions[0], regions[2]) << "another seed draws other regions";
}

TEST_F(GameRun, TheCountryOptionIsStoredAndPlayed) {
  const Result r = RunZavik("--headless --frames 5 --country Japan --data-dir " + dir.string());
  ASSERT_EQ(r.status, 0);
  // Launched without naming a country, so Japan can only come from what the finished process
  // stored.
  Launch();
  ASSERT_NE(W().mapPieceManager->CurrentCountrySetting().Value(), nullptr);
  EXPECT_EQ(W().mapPieceManager->CurrentCountrySetting().Value()->Country,
            Constants::Country::Japan);
  StartGame();
  EXPECT_EQ(Piece()->StateSetting().Country, Constants::Country::Japan);
}

} // namespace Zavik::Test

namespace Zavik::Test {

// The web build's test compares zavik-node.js's line with the same file: one date draws the
// same regions in the same order natively and in the browser.
TEST_F(GameRun, TheDailyOptionPrintsTheDaysSequenceTheSameOnEveryRunAndStoresNoCountry) {
  std::ifstream golden(std::string(ZAVIK_SOURCE_DIR) + "/tests/e2e/golden/daily-2027-01-15.txt");
  std::string expected;
  ASSERT_TRUE(std::getline(golden, expected));
  for (int run = 0; run < 2; ++run) {
    const Result r =
        RunZavik("--headless --frames 5 --daily 2027-01-15 --data-dir " + dir.string());
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line, daily;
    while (std::getline(lines, line))
      if (line.rfind("daily ", 0) == 0) daily = line;
    EXPECT_EQ(daily, expected) << run;
  }
  EXPECT_EQ(RunZavik("--headless --daily 2027-02-30").status, 2);
  Launch();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_COUNTRY));
}

} // namespace Zavik::Test
