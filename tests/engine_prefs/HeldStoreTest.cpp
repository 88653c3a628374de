// The store while another program holds the file (a write transaction of its own, uncommitted),
// and while the data folder is removed under the running game.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "SqlText.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

/// A connection of the test's own, standing in for another program.
class Other {
public:
  explicit Other(const fs::path& file) { sqlite3_open(file.string().c_str(), &db_); }
  ~Other() { sqlite3_close(db_); }
  /// Runs `sql`; the text of each row's columns, concatenated.
  std::string Exec(const std::string& sql) { return Zavik::Test::SqlText(db_, sql); }

private:
  sqlite3* db_ = nullptr;
};

/// Every row of the file, each value by its type and bytes, as an independent reader sees it.
std::string Rows(const fs::path& file) {
  return Other(file).Exec("SELECT group_concat(key || '=' || typeof(value) || ':' || hex(value), "
                          "' ') FROM (SELECT * FROM prefs ORDER BY key)");
}

struct HeldStore : ::testing::Test {
  TempDir dir;
  fs::path file = dir.path / "data" / PreferenceStore::kDefaultFileName;
  std::vector<std::string> errors, warnings;
  void SetUp() override {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::SetListener([this](engine::LogLevel l, std::string_view s) {
      if (l == engine::LogLevel::Error) errors.emplace_back(s);
      if (l == engine::LogLevel::Warning) warnings.emplace_back(s);
    });
    auto s = PreferenceStore::Open(file);
    s->SetInt("coin", 808);
    s->SetString("OwnItm", std::string(344, 'A'));
    s->SetString("Zukan", std::string(684, 'B'));
    s->SetInt("TOTAL_PLAY_COUNT", 3);
  }
  void TearDown() override {
    engine::Log::SetListener({});
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
  }
};

} // namespace

TEST_F(HeldStore, AFileHeldAtStartIsNeitherReadPastTheLockNorWrittenOver) {
  const std::string before = Rows(file);
  Other other(file);
  // The other program's transaction deletes the player's values and, with its cache full,
  // spills the deletions into the main file itself before it ends.
  other.Exec("PRAGMA journal_mode=DELETE");
  other.Exec("PRAGMA cache_size=2");
  other.Exec("BEGIN EXCLUSIVE");
  other.Exec("DELETE FROM prefs WHERE key IN ('coin', 'OwnItm', 'Zukan')");
  other.Exec("CREATE TABLE filler(x)");
  other.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO filler SELECT randomblob(3000) FROM n");
  ASSERT_EQ(Other(file).Exec("SELECT count(*) FROM prefs"), "error: database is locked");
  {
    // What a reader that skips locks would see: the deletions, as if committed.
    sqlite3* raw = nullptr;
    const std::string uri = "file:" + fs::absolute(file).string() + "?immutable=1";
    sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM prefs WHERE key='coin'", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 0) << "the deletions did not reach the main file";
    sqlite3_finalize(q);
    sqlite3_close(raw);
  }

  auto s = PreferenceStore::Open(file);
  EXPECT_FALSE(s->HasKey("TOTAL_PLAY_COUNT")) << "read past the other program's lock";
  EXPECT_FALSE(s->writable());
  EXPECT_EQ(s->NoticesRaised(), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("is held by another program (database is locked)"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  s->SetInt("coin", 5); // the session plays on what it holds
  EXPECT_EQ(s->GetInt("coin"), 5);
  EXPECT_TRUE(s->HasUnsavedChanges());

  other.Exec("ROLLBACK");
  s->SetInt("coin", 6);
  s->Flush();
  s.reset();
  EXPECT_EQ(Rows(file), before) << "the player's values must survive byte for byte";
  ASSERT_EQ(errors.size(), 2u) << "the lock is reported once, the unsaved values at the exit";
  EXPECT_NE(errors[1].find("ends with 1 changed values it could not save"), std::string::npos)
      << errors[1];
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coin"), 808);
}

TEST_F(HeldStore, ACommitNeverWaitsOnAnotherWritersLockAndGoesOutOnceItIsFree) {
  auto s = PreferenceStore::Open(file);
  Other other(file);
  other.Exec("BEGIN EXCLUSIVE");
  other.Exec("DELETE FROM prefs WHERE key IN ('coin', 'OwnItm', 'Zukan')");

  // A store opened meanwhile reads what is committed, not the other's deletions.
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coin"), 808);
  errors.clear();

  auto longest = std::chrono::steady_clock::duration::zero();
  for (int i = 1; i <= 100; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    s->SetInt("coin", 808 + i);
    s->Transaction([&] { s->SetInt("TOTAL_PLAY_COUNT", 3 + i); });
    if (i % 10 == 0) s->Flush();
    longest = std::max(longest, std::chrono::steady_clock::now() - t0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a frame's other work
  }
  const double ms = std::chrono::duration<double, std::milli>(longest).count();
  std::printf("[held store] longest write under another writer's lock: %.2f ms\n", ms);
  EXPECT_LT(ms, 20.0);
  EXPECT_TRUE(s->HasUnsavedChanges());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("changes cannot be saved (database is locked)"), std::string::npos)
      << errors[0];

  const std::string owned = s->GetString("OwnItm");
  other.Exec("ROLLBACK");
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  s->SetInt("VIB", 1); // the next commit carries everything pending
  EXPECT_FALSE(s->HasUnsavedChanges());
  auto again = PreferenceStore::Open(file);
  EXPECT_EQ(again->GetInt("coin"), 908);
  EXPECT_EQ(again->GetInt("TOTAL_PLAY_COUNT"), 103);
  EXPECT_EQ(again->GetString("OwnItm"), owned);
  EXPECT_EQ(again->GetString("Zukan"), std::string(684, 'B'));
}

TEST_F(HeldStore, ADataFolderRemovedWhileRunningIsMadeAgainWithEveryValue) {
  auto s = PreferenceStore::Open(file);
  s->SetInt("coin", 900);
  fs::remove_all(file.parent_path());
  s->SetInt("TOTAL_PLAY_COUNT", 4);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(Rows(file).find("coin=integer:"), std::string::npos);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("was removed while the game ran"), std::string::npos) << warnings[0];
  EXPECT_EQ(s->NoticesRaised(), 1);
  s->SetInt("coin", 901); // said once
  EXPECT_EQ(warnings.size(), 1u);

  // Removed again with nothing left to write: the exit makes it again.
  fs::remove_all(file.parent_path());
  s.reset();
  auto again = PreferenceStore::Open(file);
  EXPECT_EQ(again->GetInt("coin"), 901);
  EXPECT_EQ(again->GetInt("TOTAL_PLAY_COUNT"), 4);
  EXPECT_EQ(again->GetString("OwnItm"), std::string(344, 'A'));
  EXPECT_EQ(again->GetString("Zukan"), std::string(684, 'B'));
  EXPECT_TRUE(errors.empty());
}

TEST_F(HeldStore, WritesCarryOnlyTheStoresOwnChangesAndReadsComeFromWhatItLoaded) {
  auto s = PreferenceStore::Open(file);
  // Another program commits a change while the game runs and holds no lock.
  Other(file).Exec("UPDATE prefs SET value=1 WHERE key='coin'");
  EXPECT_EQ(s->GetInt("coin"), 808) << "the store reads what it loaded, never the file again";
  s->SetInt("VIB", 0);
  s->Transaction([&] { s->SetInt("TOTAL_PLAY_COUNT", 4); });
  s.reset();
  auto again = PreferenceStore::Open(file);
  EXPECT_EQ(again->GetInt("coin"), 1) << "a key the store did not change is not written back";
  EXPECT_EQ(again->GetInt("VIB"), 0);
  EXPECT_EQ(again->GetInt("TOTAL_PLAY_COUNT"), 4);
}
