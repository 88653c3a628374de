// The game on a full or read-only data folder, stopped by SIGINT and SIGTERM, and paused by
// losing focus: nothing of the player's is lost, and the player is told once when progress
// cannot be saved.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "data/SaveDataKeys.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/SmallMount.h"
#include "ui/dialogs/SaveProblemNotice.h"

namespace Zavik::Test {
namespace {

using TestSupport::SmallMount;
namespace fs = std::filesystem;

// /proc/self/exe links to the running test binary, and the two parent_path calls drop its file
// name and its folder: /b/tests/t gives /b/zavik.
fs::path Executable() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "zavik";
}

/// A running executable with its stdout on a pipe.
class Child {
public:
  // Forks, points the child's stdout at the pipe and replaces it with the game; the parent keeps
  // only the reading end. When no pipe can be made, pid_ stays -1 and out_ null, so ReadLine
  // returns false and the destructor has nothing to do.
  explicit Child(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      // Only stdout is read by the tests; without this the game's stderr would mix with the test's
      // own output.
      std::freopen("/dev/null", "w", stderr);
      // The array borrows its pointers from exe and args, which both live until execv replaces the
      // process. execv needs the null entry at the end.
      std::vector<char*> argv;
      std::string exe = Executable().string();
      argv.push_back(exe.data());
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's copy of the writing end has to be closed by now: while it is open, fgets would
    // wait forever instead of meeting the end of the stream after the child exits.
    out_ = ::fdopen(fds[0], "r");
  }
  // Covers a test that leaves early through an ASSERT: the child is killed and reaped. After Wait
  // the pid may belong to another process, so reaped_ holds the kill back.
  ~Child() {
    if (out_) std::fclose(out_);
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  /// The next line of its stdout (false at its end).
  bool ReadLine(std::string& line) {
    // A line longer than 511 characters comes back in pieces. The newline stays in the text, which
    // is why the patterns of the balance test end in \n.
    char buf[512];
    if (!out_ || !std::fgets(buf, sizeof buf, out_)) return false;
    line = buf;
    return true;
  }
  /// Sends `sig`, reads the rest of stdout and waits; the exit status, or -1 when it did not exit.
  int Stop(int sig, std::string& rest) {
    ::kill(pid_, sig);
    // The pipe is drained before the wait: a child blocked on a full pipe would never exit. Lines
    // are appended, so what the caller has already put in `rest` is kept.
    for (std::string line; ReadLine(line);) rest += line;
    return Wait();
  }
  // Blocks until the child ends. An exec that failed shows as 127, and a child ended by a signal
  // it did not handle as -1.
  int Wait() {
    int st = 0;
    ::waitpid(pid_, &st, 0);
    reaped_ = true;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }

private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
  bool reaped_ = false;
};

// A file that cannot be opened gives an empty string, so a caller may poll for a log that does not
// exist yet.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test body.
#define REQUIRE_MOUNT(m)                                                                           \
  if (!(m).mounted()) GTEST_SKIP() << (m).error()

} // namespace

TEST_F(GameRun, OnSixtyFourKilobytesTheBalanceIsTheSumOfTheRewards) {
  SmallMount mount("e2e");
  REQUIRE_MOUNT(mount);
  Child bot({"--headless", "--autoplay", "10", "--seed", "4", "--data-dir", mount.path().string()});
  const std::regex game(R"(game \d+ country=\w+ count=\d+ reward=(\d+) balance=(\d+)\n)");
  const std::regex summary(R"(autoplay games=10 .* balance=(\d+) interstitials=\d+\n)");
  // The -1 makes a missing summary line fail at the end, since the sum is required to be above 0.
  int games = 0, sum = 0, finalBalance = -1;
  for (std::string line; bot.ReadLine(line);) {
    std::smatch m;
    if (std::regex_match(line, m, game)) {
      ++games;
      sum += std::stoi(m[1]);
      // Each printed balance is checked against the rewards so far: rewards 5 and 7 must print
      // balances 5 and 12. One lost credit fails from its own line on.
      EXPECT_EQ(std::stoi(m[2]), sum) << line;
    } else if (std::regex_match(line, m, summary)) {
      finalBalance = std::stoi(m[1]);
    }
  }
  EXPECT_EQ(bot.Wait(), 0);
  EXPECT_EQ(games, 10);
  EXPECT_GT(sum, 0);
  EXPECT_EQ(finalBalance, sum);
}

TEST_F(GameRun, AReadOnlyStoreShowsItsCoinsAndTheNoticeComesOnce) {
  SmallMount mount("e2e", "4m");
  REQUIRE_MOUNT(mount);
  // The coins have to be stored while the folder still takes writes; the second launch can only
  // read them.
  Launch(1, mount.path());
  engine::PlayerPrefs::SetInt(SaveDataKeys::KEY_COIN, 808);
  Close();
  ASSERT_TRUE(mount.SetReadOnly(true));

  Launch(2, mount.path());
  Frames(2);
  ASSERT_TRUE(S().titleCoinCount && S().titleCoinCount->_coinText);
  EXPECT_EQ(S().titleCoinCount->_coinText->text(), "808");
  const auto& notice = S().saveProblemNotice;
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text->text(), "Progress cannot be saved right now");
  // The settings' first writes are refused already: the banner comes at once, and goes.
  EXPECT_GE(RunUntil([&] { return notice->Visible(); }, 60), 0);
  EXPECT_TRUE(UI::SaveProblemNotice::ShownThisSession());
  EXPECT_GE(RunUntil([&] { return !notice->Visible(); }, 600), 0);

  BotGame(/*careful=*/3);
  EXPECT_GT(Coins(), 808) << "the reward is credited in memory";
  EXPECT_EQ(S().titleCoinCount->_coinText->text(), std::to_string(Coins()));
  // Once per session: later refused commits show nothing new.
  engine::PlayerPrefs::SetInt(SaveDataKeys::TOTAL_PLAY_COUNT, 50);
  // RunUntil gives a negative number when the condition never came true, so here 30 frames must
  // pass without the notice.
  EXPECT_LT(RunUntil([&] { return notice->Visible(); }, 30), 0);
}

TEST_F(GameRun, SigintSigtermAndSighupEndHeadlessAndBotRunsWithTheQuitStep) {
  struct Case {
    const char* name;
    int sig;
    bool bot;
  };
  for (const Case& c :
       {Case{"SIGTERM, bot", SIGTERM, true}, Case{"SIGINT, bot", SIGINT, true},
        Case{"SIGTERM, headless", SIGTERM, false}, Case{"SIGINT, headless", SIGINT, false},
        Case{"SIGHUP, bot", SIGHUP, true}, Case{"SIGHUP, headless", SIGHUP, false}}) {
    SCOPED_TRACE(c.name);
    const fs::path data = NewFolder();
    std::vector<std::string> args = {"--headless", "--seed", "3", "--data-dir", data.string()};
    // So many games keep the bot playing when the signal arrives, just after its first line.
    if (c.bot) args.insert(args.end(), {"--autoplay", "1000"});
    Child run(args);
    std::string rest;
    if (c.bot) {
      std::string first;
      ASSERT_TRUE(run.ReadLine(first)) << "the bot finished no game";
      rest = first;
    } else {
      // This run prints no line to wait for, so its log is polled, up to 200 times 20 ms, or 4
      // seconds. After that the signal is sent anyway.
      for (int i = 0;
           i < 200 && ReadFile(data / "zavik.log").find("Graphics:") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A status of 0, not -1, shows that the process caught the signal and returned by itself.
    EXPECT_EQ(run.Stop(c.sig, rest), 0);
    EXPECT_NE(ReadFile(data / "zavik.log").find("Stopped by a signal after the quit step"),
              std::string::npos);
    if (!c.bot) continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(rest, m, std::regex(R"(autoplay games=\d+ .* balance=(\d+))")))
        << rest;
    // The quit step credits a reward still on the result screen: nothing stays pending.
    auto store = engine::PreferenceStore::Open(data / engine::PreferenceStore::kDefaultFileName);
    // More than the printed balance is allowed, as a credit from the quit step may come on top: 40
    // printed and 6 credited later leave 46 stored.
    EXPECT_GE(store->GetInt(SaveDataKeys::KEY_COIN), std::stoi(m[1]));
    EXPECT_FALSE(store->HasKey("PendingReward"));
  }
}

TEST_F(GameRun, LosingFocusPausesAndFlushesTheStore) {
  engine::RuntimeOptions o;
  o.mode = engine::GraphicsMode::Windowed;
  o.dataDir = dir.string();
  o.assetsDir = ZAVIK_SOURCE_DIR "/assets";
  o.lang = "en";
  rt = engine::Runtime::Create(o);
  if (!rt) GTEST_SKIP() << "no window can be made here";
  std::string error;
  game = App::AssembleScene(*rt, &error);
  ASSERT_TRUE(game) << error;
  rt->RunFrame();
  engine::PlayerPrefs::SetInt("TOTAL_PLAY_COUNT", 5);
  const fs::path wal = dir / "prefs.db-wal";
  // Without data in the write-ahead log beforehand, the size of 0 after the focus loss would prove
  // nothing.
  ASSERT_GT(fs::file_size(wal), 0u);

  // An injected event is only acted on inside a frame, so each one is followed by RunFrame.
  auto send = [&](engine::PlatformEventType type) {
    engine::PlatformEvent e;
    e.type = type;
    rt->device().InjectEvent(e);
    rt->RunFrame();
  };
  send(engine::PlatformEventType::FocusLost);
  EXPECT_TRUE(rt->applicationPaused());
  EXPECT_EQ(fs::file_size(wal), 0u) << "the store is checkpointed on the way out";
  const int64_t frames = rt->framesRun();
  rt->RunFrame();
  EXPECT_EQ(rt->framesRun(), frames) << "no frame runs while paused";

  send(engine::PlatformEventType::FocusGained);
  EXPECT_FALSE(rt->applicationPaused());
  rt->RunFrame();
  EXPECT_GT(rt->framesRun(), frames);
}

// A window follows the real clock unless it asks for the fixed one (a measuring page, whose
// frames must make the same scene however long each takes).
TEST_F(GameRun, AWindowOnTheFixedClockStepsOneSixtiethWhateverAFrameTakes) {
  for (const bool fixed : {false, true}) {
    engine::RuntimeOptions o;
    o.mode = engine::GraphicsMode::Windowed;
    o.dataDir = (dir / (fixed ? "fixed" : "real")).string();
    o.assetsDir = ZAVIK_SOURCE_DIR "/assets";
    o.fixedClock = fixed;
    rt = engine::Runtime::Create(o);
    if (!rt) GTEST_SKIP() << "no window can be made here";
    // This first frame sets the start from which the second one's deltaTime is measured, so the 40
    // ms sleep falls inside that delta. The bound of 0.035 leaves some room below the 0.04 and is
    // still well above 1/60, about 0.0167.
    rt->RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    rt->RunFrame();
    if (fixed)
      EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 60.0f);
    else
      EXPECT_GE(engine::Time::deltaTime(), 0.035f) << "a window's frame is as long as it took";
    rt.reset();
  }
}

} // namespace Zavik::Test
