// Copying the store to slower storage (the page build's IndexedDB): the commits a store reports,
// and the queue that runs one copy at a time and never leaves a commit behind.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/StoreSyncQueue.h"
#include "engine/prefs/SyncedPreferenceStore.h"

using engine::StoreSyncQueue;

namespace {

/// Copies that end only when the test says so, as IndexedDB's do.
struct PendingCopies {
  std::vector<std::function<void(bool)>> running;
  int started = 0;
  StoreSyncQueue::StartFn Start() {
    return [this](std::function<void(bool)> done) {
      ++started;
      running.push_back(std::move(done));
    };
  }
  void EndOne(bool ok = true) {
    ASSERT_FALSE(running.empty());
    auto done = std::move(running.front());
    running.erase(running.begin());
    done(ok);
  }
};

TEST(StoreSyncQueue, RunsOneCopyAtATimeAndFoldsRequestsMadeMeanwhileIntoOne) {
  struct Case {
    const char* name;
    int requestsDuringFirst;
    int expectedCopies;
  };
  for (const Case& c :
       {Case{"none meanwhile", 0, 1}, Case{"one meanwhile", 1, 2}, Case{"many meanwhile", 5, 2}}) {
    PendingCopies copies;
    StoreSyncQueue q(copies.Start());
    q.Request();
    EXPECT_TRUE(q.inFlight()) << c.name;
    for (int i = 0; i < c.requestsDuringFirst; ++i) q.Request();
    EXPECT_EQ(copies.started, 1) << c.name << ": a second copy while one runs";
    EXPECT_EQ(q.queued(), c.requestsDuringFirst > 0) << c.name;
    copies.EndOne();
    while (!copies.running.empty()) copies.EndOne();
    EXPECT_EQ(copies.started, c.expectedCopies) << c.name;
    EXPECT_FALSE(q.inFlight()) << c.name;
    EXPECT_FALSE(q.queued()) << c.name;
    EXPECT_EQ(q.finished(), c.expectedCopies) << c.name;
  }
}

TEST(StoreSyncQueue, AFailedCopyStillStartsTheQueuedOneAndIsCounted) {
  PendingCopies copies;
  StoreSyncQueue q(copies.Start());
  q.Request();
  q.Request();
  copies.EndOne(false);
  EXPECT_EQ(copies.started, 2);
  EXPECT_EQ(q.failed(), 1);
  copies.EndOne(true);
  EXPECT_EQ(q.finished(), 2);
  EXPECT_EQ(q.failed(), 1);
}

TEST(StoreSyncQueue, ACopyThatEndsAtOnceLeavesTheQueueIdle) {
  int started = 0;
  StoreSyncQueue q([&](std::function<void(bool)> done) {
    ++started;
    done(true);
  });
  q.Request();
  q.Request();
  EXPECT_EQ(started, 2);
  EXPECT_FALSE(q.inFlight());
  EXPECT_FALSE(q.queued());
}

// Commits and copy ends in random order: a copy holds the store as it was when it started (the
// earliest IndexedDB can read it). Whenever the queue falls idle, the copy must equal the store:
// no commit is left behind, however the commits and the copies interleave.
TEST(StoreSyncQueue, EveryCommitBeforeTheLastCopyEndedIsInTheCopy) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    std::map<std::string, int> store, saved;
    std::vector<std::map<std::string, int>> snapshots; // of the copies running, oldest first
    std::vector<std::function<void(bool)>> running;
    StoreSyncQueue q([&](std::function<void(bool)> done) {
      snapshots.push_back(store);
      running.push_back(std::move(done));
    });
    for (int step = 0; step < 200; ++step) {
      if (running.empty() || rng() % 3) {
        store["k" + std::to_string(rng() % 5)] = step;
        q.Request();
      } else {
        saved = snapshots.front();
        snapshots.erase(snapshots.begin());
        auto done = std::move(running.front());
        running.erase(running.begin());
        done(true);
        if (running.empty()) {
          ASSERT_EQ(saved, store) << "seed " << seed << ", step " << step;
        }
      }
      ASSERT_LE(running.size(), 1u) << "seed " << seed;
    }
    while (!running.empty()) {
      saved = snapshots.front();
      snapshots.erase(snapshots.begin());
      auto done = std::move(running.front());
      running.erase(running.begin());
      done(true);
    }
    EXPECT_EQ(saved, store) << "seed " << seed << ": the last commit did not reach the copy";
  }
}

struct CountingStore {
  std::shared_ptr<engine::MemoryPreferenceStore> inner =
      std::make_shared<engine::MemoryPreferenceStore>();
  int commits = 0;
  engine::SyncedPreferenceStore store{inner, [this] { ++commits; }};
};

TEST(SyncedPreferenceStore, ReportsEachCommitOnceAndNothingForReads) {
  struct Case {
    const char* name;
    std::function<void(engine::IPreferenceStore&)> act;
    int commits;
  };
  const std::vector<Case> cases = {
      {"reads", [](auto& s) { s.GetInt("a"), s.GetString("b"), s.HasKey("c"), s.KindOf("d"); }, 0},
      {"three sets", [](auto& s) { s.SetInt("a", 1), s.SetString("b", "x"), s.DeleteKey("a"); }, 3},
      {"a transaction of two sets",
       [](auto& s) { s.Transaction([&] { s.SetInt("a", 1), s.SetInt("b", 2); }); }, 1},
      {"nested transactions",
       [](auto& s) {
         s.Transaction([&] {
           s.SetInt("a", 1);
           s.Transaction([&] { s.SetInt("b", 2); });
         });
       },
       1},
      {"a flush", [](auto& s) { s.Flush(); }, 1},
  };
  for (const Case& c : cases) {
    CountingStore cs;
    c.act(cs.store);
    EXPECT_EQ(cs.commits, c.commits) << c.name;
  }
}

TEST(SyncedPreferenceStore, ARolledBackTransactionReportsNothingAndKeepsNothing) {
  CountingStore cs;
  EXPECT_THROW(cs.store.Transaction([&] {
    cs.store.SetInt("a", 1);
    throw std::runtime_error("no");
  }),
               std::runtime_error);
  EXPECT_EQ(cs.commits, 0);
  EXPECT_FALSE(cs.inner->HasKey("a"));
  // The store goes on reporting afterwards.
  cs.store.SetInt("a", 2);
  EXPECT_EQ(cs.commits, 1);
  EXPECT_EQ(cs.store.GetInt("a"), 2);
}

} // namespace
