// The write-point sweep: a short bot run with purchases, killed with SIGKILL just before one
// write or sync of the preference store's files, then started again. Whatever the point, the
// next start shows a whole history: every counted game's coins credited once, the coins equal to
// the counted games' rewards less the prices of what is owned, nothing pending, each country's
// best the best of its counted games, and nothing damaged.
//
// The fast form (the default) kills at every ZAVIK_SWEEP_STRIDE-th point (7); the long form,
// scripts/write-sweep.sh, at every point of the run (ZAVIK_SWEEP_STRIDE=1).

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/SaveDataExtension.h"
#include "data/SaveDataKeys.h"
#include "data/User.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PendingReward.h"
#include "tests/support/RunExecutable.h"
#include "tests/support/TempFolder.h"

namespace Zavik::Test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRun = "--headless --autoplay 3 --full --seed 1";

struct Game {
  std::string country;
  int count = 0;
  int reward = 0;
};

/// What the uninterrupted run did, in order: its games and the prices of what it bought.
struct Reference {
  std::vector<Game> games;
  std::map<int, int> prices{{User::DEFAULT_OWNED_GROUND_SHOP_ITEM_ID, 0}};
  long points = 0;
};

std::string Preload(long killAt, const fs::path& countFile = {}) {
  std::string env = std::string("LD_PRELOAD=") + ZAVIK_KILL_AT_WRITE_LIB +
                    " ZAVIK_KILL_AT=" + std::to_string(killAt);
  if (!countFile.empty()) env += " ZAVIK_KILL_COUNT_FILE=" + countFile.string();
  return env;
}

Reference RunReference() {
  TestSupport::TempFolder data("sweep-ref");
  const fs::path count = data.path() / "points";
  const auto run = TestSupport::RunZavik(
      std::string(kRun) + " --data-dir " + (data.path() / "data").string(), Preload(0, count));
  EXPECT_EQ(run.status, 0) << run.out;
  Reference ref;
  const std::regex game(R"(game \d+ country=(\w+) count=(\d+) reward=(\d+) balance=\d+)");
  const std::regex bought(R"(shop bought=(\d+) price=(\d+) .*)");
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, game))
      ref.games.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
    if (std::regex_match(line, m, bought)) ref.prices[std::stoi(m[1])] = std::stoi(m[2]);
  }
  std::ifstream(count) >> ref.points;
  return ref;
}

/// A run killed at one point and the game started again on what it left.
struct Killed {
  TestSupport::TempFolder folder{"sweep"};
  std::string error; // why the trial could not be made, empty when it was
  std::string data() const { return (folder.path() / "data").string(); }
};

Killed KillAndRestart(long point) {
  Killed k;
  const auto killed =
      TestSupport::RunZavik(std::string(kRun) + " --data-dir " + k.data(), Preload(point));
  // The shell that runs it reports a child killed by a signal as 128 + the signal. A run that
  // ended before its point (should it ever make fewer writes than the reference) is checked as
  // it is.
  if (killed.status != -1 && killed.status != 128 + SIGKILL && killed.status != 0)
    k.error = "the run was not killed (exit " + std::to_string(killed.status) + ")";
  const auto again = TestSupport::RunZavik("--headless --frames 30 --data-dir " + k.data());
  if (k.error.empty() && again.status != 0)
    k.error = "the restart failed (exit " + std::to_string(again.status) + ")";
  return k;
}

/// The faults in what a killed run and its restart left (empty when none).
std::string Check(const Reference& ref, const Killed& k) {
  if (!k.error.empty()) return k.error;
  const std::string data = k.data();
  auto store = std::shared_ptr<engine::PreferenceStore>(
      engine::PreferenceStore::Open(fs::path(data) / engine::PreferenceStore::kDefaultFileName));
  if (!store->movedAsidePath().empty()) return "the store was damaged";
  engine::PlayerPrefs::SetStore(store);
  std::ostringstream faults;
  const int plays = SaveDataExtension::LoadInt(SaveDataKeys::TOTAL_PLAY_COUNT, 0);
  if (plays < 0 || plays > int(ref.games.size())) faults << "play count " << plays << "; ";
  const int counted = std::clamp(plays, 0, int(ref.games.size()));
  int rewards = 0;
  std::map<std::string, int> best;
  for (int i = 0; i < counted; ++i) {
    rewards += ref.games[size_t(i)].reward;
    best[ref.games[size_t(i)].country] =
        std::max(best[ref.games[size_t(i)].country], ref.games[size_t(i)].count);
  }
  int paid = 0;
  const auto owned = SaveDataExtension::LoadList(SaveDataKeys::KEY_OWNED_ITEMS);
  for (int32_t i = 0; i < owned.Count(); ++i) {
    auto it = ref.prices.find(owned[i]);
    if (it == ref.prices.end())
      faults << "owns " << owned[i] << " at no known price; ";
    else
      paid += it->second;
  }
  const int coins = SaveDataExtension::LoadInt(SaveDataKeys::KEY_COIN, 0);
  if (coins != rewards - paid)
    faults << "coins " << coins << " after " << counted << " games (rewards " << rewards
           << ", paid " << paid << "); ";
  if (store->HasKey(PendingReward::KEY_PENDING_REWARD)) faults << "a reward still pending; ";
  for (Constants::Country c :
       {Constants::Country::USA, Constants::Country::Japan, Constants::Country::China}) {
    const int stored = User::GetBestScore(c);
    const int expected = best[std::string(EnumName(c))];
    if (stored != expected)
      faults << EnumName(c) << " best " << stored << " not " << expected << "; ";
  }
  engine::PlayerPrefs::SetStore(nullptr);
  return faults.str();
}

} // namespace

TEST(WritePointSweep, AKillAtAnyWriteLeavesEveryCountedGameCreditedOnce) {
  const Reference ref = RunReference();
  ASSERT_EQ(ref.games.size(), 3u);
  ASSERT_GT(ref.prices.size(), 1u) << "the run bought nothing: prices are not swept";
  ASSERT_GT(ref.points, 0);
  const char* strideText = std::getenv("ZAVIK_SWEEP_STRIDE");
  const long stride = std::max(1L, strideText ? std::atol(strideText) : 7L);

  std::vector<long> points;
  for (long p = 1; p <= ref.points; p += stride) points.push_back(p);
  // A few trials side by side; each is two short runs of the game.
  constexpr size_t kParallel = 3;
  std::vector<std::string> results;
  for (size_t first = 0; first < points.size(); first += kParallel) {
    std::vector<std::future<Killed>> running;
    for (size_t i = first; i < std::min(points.size(), first + kParallel); ++i)
      running.push_back(std::async(std::launch::async, KillAndRestart, points[i]));
    // The store is read on this thread alone: the process has one current store.
    for (auto& r : running) results.push_back(Check(ref, r.get()));
  }
  int faults = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (results[i].empty()) continue;
    ++faults;
    ADD_FAILURE() << "killed at write " << points[i] << ": " << results[i];
  }
  std::printf("[write-point sweep] %zu trials of %ld write points (stride %ld): %d faults\n",
              points.size(), ref.points, stride, faults);
}

} // namespace Zavik::Test
