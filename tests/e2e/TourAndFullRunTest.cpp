// The executable's screenshot tour and the bot's full run, as a script starts
// them: the options they need, the pictures the tour writes (never into a
// player's store), and the lines of a full run across the three countries.

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/AddItemUseCase.h"
#include "data/UserRepository.h"
#include "engine/ui/PopupManager.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/RunExecutable.h"

namespace Zavik::Test {
namespace {

using Exit = TestSupport::ExecutableRun;
using TestSupport::RunZavik;

std::vector<std::string> LinesOf(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

} // namespace

class TourAndFullRun : public GameRun {};

TEST_F(TourAndFullRun, BadCombinationsAreClearErrors) {
  const std::string tour = " --tour " + NewFolder().string();
  for (const std::string& args : std::vector<std::string>{
           "--full", "--headless --full --frames 5", "--headless" + tour, tour,
           "--offscreen --autoplay 2" + tour, "--offscreen --tour", "--autoplay 2 --full --tour"}) {
    const Exit r = RunZavik(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
}

TEST_F(TourAndFullRun, TheTourWritesItsPicturesAndLeavesThePlayersStoreAlone) {
  const auto out = NewFolder() / "shots";
  const auto home = NewFolder();
  // A picture of an older tour is overwritten.
  std::filesystem::create_directories(out);
  {
    std::FILE* f = std::fopen((out / "title.png").c_str(), "w");
    std::fclose(f);
  }
  const Exit r = RunZavik(
      "--offscreen --size 270x480 --seed 1 --country Japan --ads local --tour " + out.string(),
      "HOME=" + home.string() + " XDG_DATA_HOME=" + home.string() + " ZAVIK_MSAA=0");
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> expected = {"title.png",         "stack.png",
                                       "result.png",        "shop.png",
                                       "confirm.png",       "toaster.png",
                                       "settings.png",      "interstitial.png",
                                       "banner.png",        "review.png",
                                       "collection.png",    "country.png",
                                       "country_world.png", "collection_world.png",
                                       "share.png"};
  // One picture of every ground in play.
  for (int id = 1; id <= 10; ++id) expected.push_back("ground-" + std::to_string(id) + ".png");
  for (const std::string& f : expected) {
    ASSERT_TRUE(std::filesystem::exists(out / f)) << f;
    EXPECT_GT(std::filesystem::file_size(out / f), 1000u) << f;
  }
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "the tour wrote into the player's folder";
  // One line per picture, as it is written.
  std::vector<std::string> said;
  for (const std::string& l : LinesOf(r.out))
    if (l.rfind("tour: wrote ", 0) == 0) said.push_back(l.substr(l.rfind('/') + 1));
  std::sort(said.begin(), said.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(said, expected);
}

// A data folder that owns the cheap grounds already still gets the shop's three pictures.
TEST_F(TourAndFullRun, TheTourTakesTheShopPicturesOnAUsedDataFolder) {
  Launch(1, dir);
  for (int id : {10002, 10003, 10004})
    AddItemUseCase(std::make_shared<UserRepository>()).Execute(id);
  Close();
  const auto out = NewFolder() / "shots";
  const Exit r = RunZavik("--offscreen --size 270x480 --seed 1 --data-dir " + dir.string() +
                              " --tour " + out.string(),
                          "ZAVIK_MSAA=0");
  ASSERT_EQ(r.status, 0);
  for (const char* f : {"shop.png", "confirm.png", "toaster.png"})
    EXPECT_TRUE(std::filesystem::exists(out / f)) << f << " missing; output:\n" << r.out;
}

TEST_F(TourAndFullRun, AFullRunVisitsTheBookTheCountriesAndTheSettingsBetweenGames) {
  const Exit r = RunZavik("--headless --autoplay 12 --full --seed 2 --data-dir " + dir.string());
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> lines = LinesOf(r.out);
  // What the run prints besides the games, in order, and the country of each game.
  std::vector<std::string> extras;
  std::vector<std::string> countries;
  for (const std::string& l : lines) {
    if (l.rfind("game ", 0) == 0)
      countries.push_back(l.substr(l.find("country=") + 8,
                                   l.find(' ', l.find("country=")) - l.find("country=") - 8));
    else if (l.rfind("autoplay ", 0) != 0 && l.rfind("shop ", 0) != 0) // the shop's: its own test
      extras.push_back(l + " after game " + std::to_string(countries.size()));
  }
  // Each book visit scrolls the whole book through: every region's cell is seen.
  const std::vector<std::string> wantExtras = {
      "book seen=50/50 after game 3", "country Japan after game 4", "vibration off after game 5",
      "book seen=47/47 after game 6", "country China after game 8", "book seen=34/34 after game 9",
      "vibration on after game 10"};
  EXPECT_EQ(extras, wantExtras);
  const std::vector<std::string> wantCountries = {"USA",   "USA",   "USA",   "USA",
                                                  "Japan", "Japan", "Japan", "Japan",
                                                  "China", "China", "China", "China"};
  EXPECT_EQ(countries, wantCountries);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("autoplay games=12 ", 0), 0u) << lines.back();
  Launch(1, dir);
  EXPECT_EQ(Stored("TOTAL_PLAY_COUNT"), 12);
  EXPECT_EQ(Stored("VIB"), 1);
}

} // namespace Zavik::Test
