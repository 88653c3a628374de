// Kill -9 durability: a child process commits values and reports each one after the set
// returned; the parent kills it at a random moment and checks that every reported value is
// in the store, and that every transaction is either whole or absent.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "NumberedKey.h"
#include "TempDir.h"
#include "engine/prefs/PreferenceStore.h"

using engine::PreferenceStore;
using engine::PrefsSync;

namespace {

[[noreturn]] void WriterChild(const std::filesystem::path& file, PrefsSync sync, int out) {
  auto store = PreferenceStore::Open(file, sync);
  for (int32_t i = 1;; ++i) {
    store->Transaction([&] {
      store->SetInt(prefstest::NumberedKey("v", i), i);
      store->SetInt("pairA", i);
      store->SetInt("pairB", i);
    });
    store->SetInt("last", i);
    if (write(out, &i, sizeof i) != sizeof i) _exit(1);
  }
}

struct Round {
  int reported = 0;
  bool allPresent = true;
  bool pairsWhole = true;
};

Round KillOnce(const std::filesystem::path& file, PrefsSync sync, std::chrono::milliseconds after) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    WriterChild(file, sync, fds[1]);
  }
  close(fds[1]);
  std::this_thread::sleep_for(after);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  Round r;
  int32_t v = 0;
  while (read(fds[0], &v, sizeof v) == sizeof v) r.reported = v; // values come in order
  close(fds[0]);

  auto store = PreferenceStore::Open(file, sync);
  EXPECT_TRUE(store->movedAsidePath().empty()) << "a killed writer must never damage the file";
  for (int i = 1; i <= r.reported; ++i)
    if (store->GetInt(prefstest::NumberedKey("v", i), -1) != i) r.allPresent = false;
  // Both absent (killed before the first commit) or both from the same commit.
  r.pairsWhole = store->GetInt("pairA", 0) == store->GetInt("pairB", 0);
  EXPECT_GE(store->GetInt("last", 0), r.reported - 1); // "last" trails v<i> by one set
  return r;
}

} // namespace

TEST(PreferenceStoreDurability, NoReportedValueIsLostWhenTheWriterIsKilled) {
  std::mt19937 rng(20240611);
  for (PrefsSync sync : {PrefsSync::Normal, PrefsSync::Full}) {
    int kills = 0, verified = 0;
    for (int round = 0; round < 12; ++round) {
      TempDir dir; // a fresh file per round, so an older round's values cannot mask a loss
      const auto file = dir.path / "prefs.db";
      const auto after = std::chrono::milliseconds(5 + rng() % 60);
      Round r = KillOnce(file, sync, after);
      ++kills;
      verified += r.reported;
      EXPECT_TRUE(r.allPresent) << "round " << round;
      EXPECT_TRUE(r.pairsWhole) << "round " << round;
    }
    std::printf("[durability] synchronous=%s: %d kills, %d reported commits all present\n",
                sync == PrefsSync::Full ? "FULL" : "NORMAL", kills, verified);
    EXPECT_GT(verified, 0);
  }
}
