// The game while another program holds its store (an exclusive transaction that deleted the
// player's coins, items and collection), and while its data folder is removed: no frame waits
// on the lock, nothing read past it, nothing written over the player's values, and a removed
// folder made again with everything the game holds.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "data/SaveDataKeys.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRun.h"
#include "ui/dialogs/SaveProblemNotice.h"

namespace Zavik::Test {
namespace {

namespace fs = std::filesystem;

/// zavik_store_holder on a store file: holds it from construction until Release().
class Holder {
public:
  Holder(const fs::path& file, const char* mode) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      ::execl(ZAVIK_STORE_HOLDER, ZAVIK_STORE_HOLDER, file.c_str(), mode, nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = ::fdopen(out[0], "r");
    held_ = Line() == "held\n";
  }
  ~Holder() {
    Release();
    if (fromChild_) std::fclose(fromChild_);
  }
  bool held() const { return held_; }
  /// Rolls the other program's transaction back and waits for it to end.
  void Release() {
    if (pid_ <= 0) return;
    (void)::write(toChild_, "go\n", 3);
    ::close(toChild_);
    Line();
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

private:
  std::string Line() {
    char buf[64];
    return fromChild_ && std::fgets(buf, sizeof buf, fromChild_) ? buf : "";
  }
  pid_t pid_ = -1;
  int toChild_ = -1;
  std::FILE* fromChild_ = nullptr;
  bool held_ = false;
};

/// The player's stored values under the keys a game writes, as the store reads them.
std::map<std::string, std::string> PlayerValues(const fs::path& folder) {
  auto store = engine::PreferenceStore::Open(folder / engine::PreferenceStore::kDefaultFileName);
  std::map<std::string, std::string> out;
  for (const char* key : {"coin", "OwnItm", "Zukan", "TOTAL_PLAY_COUNT", "BEST_COUNT_SCORE",
                          "CrntGrnd", "Country", "VIB"}) {
    if (store->KindOf(key) == engine::PrefKind::Int)
      out[key] = "int:" + std::to_string(store->GetInt(key));
    else if (store->KindOf(key) == engine::PrefKind::Text)
      out[key] = "text:" + store->GetString(key);
  }
  return out;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

} // namespace

/// Bot games from the title, with a frame-gap probe: frames timed on the wall clock.
struct HeldRun : GameRun {
  /// The longest frame while `probing` was set.
  double longestFrameMs = 0;
  bool probing = false;
  /// Plays `games` games; `afterGame(n)` runs once the bot has reported its n-th game.
  void PlayGames(int games, const std::function<void(int)>& afterGame = {}) {
    App::BotConfig bc;
    bc.games = games;
    bc.carefulPieces = 3;
    std::FILE* sink = std::tmpfile();
    bc.out = sink;
    App::AutoplayBot bot(*game, bc);
    int reported = 0;
    auto last = std::chrono::steady_clock::now();
    rt->Run(60 * 60 * 5 * games, [&] {
      const auto now = std::chrono::steady_clock::now();
      if (probing)
        longestFrameMs =
            std::max(longestFrameMs, std::chrono::duration<double, std::milli>(now - last).count());
      if (bot.gamesPlayed() > reported && afterGame) afterGame(++reported);
      bot.BeforeFrame();
      last = std::chrono::steady_clock::now();
      return !bot.finished();
    });
    std::fclose(sink);
    EXPECT_TRUE(bot.finished() && !bot.failed());
  }
};

TEST_F(HeldRun, AStoreLockedByAnotherProgramNeverStallsAFrameAndIsWrittenOnceFree) {
  Launch();
  std::optional<Holder> other;
  int coinsWhenHeld = 0;
  // The first game saves as usual; the second and third are played under the other's lock.
  PlayGames(3, [&](int played) {
    if (played != 1) return;
    other.emplace(dir / "prefs.db", "wal");
    coinsWhenHeld = Coins();
    probing = true;
  });
  ASSERT_TRUE(other && other->held());
  std::printf("[held store] longest frame of two games under another program's lock: %.2f ms\n",
              longestFrameMs);
  EXPECT_LE(longestFrameMs, 20.0);
  EXPECT_GT(Coins(), coinsWhenHeld) << "the rewards are credited in memory";
  EXPECT_TRUE(engine::PlayerPrefs::Store().HasUnsavedChanges());
  EXPECT_TRUE(UI::SaveProblemNotice::ShownThisSession());
  const int coins = Coins();
  const int plays = Stored(SaveDataKeys::TOTAL_PLAY_COUNT);
  ASSERT_EQ(plays, 3);

  other->Release();
  Close(); // the exit writes what the lock held back
  auto store = engine::PreferenceStore::Open(dir / engine::PreferenceStore::kDefaultFileName);
  EXPECT_EQ(store->GetInt(SaveDataKeys::KEY_COIN), coins);
  EXPECT_EQ(store->GetInt(SaveDataKeys::TOTAL_PLAY_COUNT), plays);
  EXPECT_TRUE(store->HasKey(SaveDataKeys::KEY_OWNED_ITEMS));
  EXPECT_TRUE(store->HasKey("Zukan"));
  EXPECT_EQ(
      Occurrences(ReadText(dir / "zavik.log"), "changes cannot be saved (database is locked)"), 1);
}

TEST_F(HeldRun, AStoreHeldAtStartKeepsThePlayersValuesByteForByte) {
  Launch();
  PlayGames(1);
  Close();
  const auto before = PlayerValues(dir);
  ASSERT_TRUE(before.contains("coin") && before.contains("OwnItm") && before.contains("Zukan"));

  std::optional<Holder> other(std::in_place, dir / "prefs.db", "spill");
  ASSERT_TRUE(other->held());
  Launch();
  EXPECT_EQ(Coins(), 0) << "read past the other program's lock";
  EXPECT_GE(RunUntil([&] { return S().saveProblemNotice->Visible(); }, 60), 0)
      << "the player is told";
  // The other program rolls its deletions back after the first game; the game plays on.
  PlayGames(2, [&](int played) {
    if (played == 1) other.reset();
  });
  Close();
  EXPECT_EQ(PlayerValues(dir), before);
  const std::string log = ReadText(dir / "zavik.log");
  EXPECT_EQ(Occurrences(log, "is held by another program (database is locked)"), 1) << log;
  EXPECT_EQ(Occurrences(log, "changed values it could not save"), 1) << log;
}

TEST_F(HeldRun, ADataFolderRemovedWhileTheGameRunsIsMadeAgainWithEverything) {
  Launch();
  PlayGames(2, [&](int played) {
    if (played == 1) fs::remove_all(dir);
  });
  EXPECT_TRUE(UI::SaveProblemNotice::ShownThisSession());
  const int coins = Coins();
  ASSERT_GT(coins, 0);
  Close();
  ASSERT_TRUE(fs::exists(dir / "prefs.db"));
  auto store = engine::PreferenceStore::Open(dir / engine::PreferenceStore::kDefaultFileName);
  EXPECT_EQ(store->GetInt(SaveDataKeys::KEY_COIN), coins);
  EXPECT_EQ(store->GetInt(SaveDataKeys::TOTAL_PLAY_COUNT), 2);
  EXPECT_TRUE(store->HasKey(SaveDataKeys::KEY_OWNED_ITEMS));
  EXPECT_TRUE(store->HasKey("Zukan"));
  EXPECT_EQ(Occurrences(ReadText(dir / "zavik.log"), "was removed while the game ran"), 1);
}

} // namespace Zavik::Test
