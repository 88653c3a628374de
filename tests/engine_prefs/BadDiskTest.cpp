// The store on a disk that refuses writes (full, injected failures), on a read-only mount,
// on a 64 KB filesystem, and with values of kinds it never writes.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

#include "FailingDisk.h"
#include "NumberedKey.h"
#include "SqlText.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/SmallMount.h"

using engine::PreferenceStore;
using Zavik::TestSupport::SmallMount;
namespace fs = std::filesystem;

namespace {

// Runs a preference store on storage that fails it, then checks what the session still reads, what
// the log says and what the file holds afterwards. The fixture sorts log lines by level into three
// lists; tests count the entries, so a message repeated at every refusal fails as surely as a
// missing one. Refusals come from the write-failing SQLite wrapper or from a small mounted
// filesystem, and tests that need the mount skip where it cannot be made. Files are judged through
// a separate SQLite connection or a reopened store, because the live store answers from memory
// even when nothing was saved.
struct BadDisk : ::testing::Test {
  TempDir dir;
  fs::path file = dir.path / PreferenceStore::kDefaultFileName;
  std::vector<std::string> errors, warnings, infos;
  void SetUp() override {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::SetListener([this](engine::LogLevel l, std::string_view s) {
      (l == engine::LogLevel::Error     ? errors
       : l == engine::LogLevel::Warning ? warnings
                                        : infos)
          .emplace_back(s);
    });
  }
  void TearDown() override {
    // The listener captured `this`, so it must go before the fixture does; a later log line would
    // otherwise append to destroyed vectors.
    engine::Log::SetListener({});
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
  }

  /// Runs `sql` on the file through a connection of its own (the test's independent reader).
  static std::string Sql(const fs::path& db, const std::string& sql) {
    // sqlite3_open creates a missing file, so a wrong path shows up as a failed query rather than
    // a failed open.
    sqlite3* h = nullptr;
    sqlite3_open(db.string().c_str(), &h);
    const std::string out = Zavik::Test::SqlText(h, sql);
    sqlite3_close(h);
    return out;
  }
  // Bare file names in whatever order the directory yields them, so compare the result directly
  // only when one entry is expected.
  static std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    return out;
  }
};

// Has to be a macro: GTEST_SKIP returns from the function it stands in, and inside a helper it
// would leave only the helper while the test ran on without its mount.
#define REQUIRE_MOUNT(m)                                                                           \
  if (!(m).mounted()) GTEST_SKIP() << (m).error()

} // namespace

TEST_F(BadDisk, RefusedCommitsStayInMemoryAndGoOutWithTheNextOneThatTakes) {
  // Must exist before Open, because SQLite picks its default file system when a connection is
  // opened.
  prefstest::FailingDisk disk;
  auto s = PreferenceStore::Open(file);
  s->SetInt("coin", 5);
  ASSERT_FALSE(s->HasUnsavedChanges());

  disk.SetFull(true);
  s->SetInt("coin", 8);
  s->Transaction([&] {
    s->SetInt("PendingReward", 3);
    s->SetInt("coin", 11);
  });
  s->SetString("Zukan", "list");
  s->DeleteKey("never there");
  // Shows that failures were really injected. The counter runs for the whole process and is not
  // reset here, so only a lower bound is checked.
  EXPECT_GT(prefstest::FailingDisk::Refused(), 0);
  // The session reads back everything it wrote; the file still holds the last commit it took.
  EXPECT_EQ(s->GetInt("coin"), 11);
  EXPECT_EQ(s->GetInt("PendingReward"), 3);
  EXPECT_EQ(s->GetString("Zukan"), "list");
  EXPECT_TRUE(s->HasUnsavedChanges());
  // This connection goes through the wrapper too, but reads still pass, so it sees the last
  // accepted commit: 5, not the 8 or 11 held in memory.
  EXPECT_EQ(Sql(file, "SELECT value FROM prefs WHERE key='coin'"), "5");
  ASSERT_EQ(errors.size(), 1u) << "the log says why once, not at every refused commit";
  EXPECT_NE(errors[0].find("database or disk is full"), std::string::npos) << errors[0];
  s->Flush(); // refused as well, and quietly
  EXPECT_EQ(errors.size(), 1u);

  // A transaction that throws is undone in memory and never reaches the disk.
  EXPECT_THROW(s->Transaction([&] {
    s->SetInt("coin", 99);
    throw std::runtime_error("abort");
  }),
               std::runtime_error);
  // The undo goes back to the pending 11 from before this transaction, not to the 5 on disk.
  EXPECT_EQ(s->GetInt("coin"), 11);

  disk.SetFull(false);
  s->SetInt("TOTAL_PLAY_COUNT", 1); // the next commit carries everything pending
  EXPECT_FALSE(s->HasUnsavedChanges());
  // The sorted subquery fixes the order in which group_concat sees the rows. Text sorts by bytes,
  // so the keys with capitals come before coin.
  EXPECT_EQ(Sql(file, "SELECT group_concat(key || '=' || value, ' ') FROM "
                      "(SELECT * FROM prefs ORDER BY key)"),
            "PendingReward=3 TOTAL_PLAY_COUNT=1 Zukan=list coin=11");
  EXPECT_FALSE(infos.empty()) << "the log says when saving works again";

  // An exit the disk refuses says how many changed values are lost.
  disk.SetFull(true);
  s->SetInt("coin", 12);
  s->SetString("Zukan", "more");
  s.reset();
  // Two keys, coin and Zukan, changed since the last accepted commit, hence 2 in the message. The
  // second spell of refusals adds only this exit line, so the total is two errors.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("ends with 2 changed values it could not save (database or disk is "
                           "full)"),
            std::string::npos)
      << errors[1];
}

TEST_F(BadDisk, SixtyFourKilobytesLoseNoValueOfTheSession) {
  SmallMount mount("prefs");
  REQUIRE_MOUNT(mount);
  const fs::path small = mount.path() / PreferenceStore::kDefaultFileName;
  {
    // 300 values of 300 bytes are 90,000 bytes, already more than the 65,536 available before keys
    // and page overhead. The fill letter follows the index (k27 holds 'b', as 27 % 26 is 1), so a
    // value stored under a neighbouring key would be noticed.
    auto s = PreferenceStore::Open(small);
    // Far more than the filesystem holds: the store's own files fill it on the way.
    for (int i = 0; i < 300; ++i)
      s->SetString(prefstest::NumberedKey("k", i), std::string(300, char('a' + i % 26)));
    s->SetInt("coin", 808);
    for (int i = 0; i < 300; ++i)
      ASSERT_EQ(s->GetString(prefstest::NumberedKey("k", i)), std::string(300, char('a' + i % 26)));
    EXPECT_EQ(s->GetInt("coin"), 808);
    EXPECT_TRUE(s->HasUnsavedChanges());
    // Hundreds of commits are refused once the mount is full, yet the log gets a single error.
    EXPECT_EQ(errors.size(), 1u);
  }
  // What reached the disk is whole: a store, not damage, with each value either absent or right.
  auto again = PreferenceStore::Open(small);
  EXPECT_TRUE(again->movedAsidePath().empty());
  for (int i = 0; i < 300; ++i) {
    const std::string key = prefstest::NumberedKey("k", i);
    if (again->HasKey(key)) {
      EXPECT_EQ(again->GetString(key), std::string(300, char('a' + i % 26)));
    }
  }
}

TEST_F(BadDisk, AStoreThatCannotBeCreatedIsMadeOnceThereIsRoom) {
  SmallMount mount("prefs");
  REQUIRE_MOUNT(mount);
  const fs::path filler = mount.path() / "filler";
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    // Writes 4 KB blocks until the filesystem refuses one. The enclosing scope then closes the
    // file before the store tries to use the mount.
    while (out.write(block.data(), block.size())) {
    }
  }
  const fs::path small = mount.path() / PreferenceStore::kDefaultFileName;
  auto s = PreferenceStore::Open(small);
  EXPECT_FALSE(s->writable());
  s->SetInt("coin", 12);
  s->Transaction([&] {
    s->SetInt("coin", 20);
    s->SetInt("BEST_COUNT_SCORE", 7);
  });
  EXPECT_EQ(s->GetInt("coin"), 20);
  EXPECT_TRUE(s->HasUnsavedChanges());

  fs::remove(filler);
  // No new change is made after room appears: Flush alone has to create the file and write what is
  // pending. The value expected later is 20, the last one set, not the earlier 12.
  s->Flush();
  EXPECT_FALSE(s->HasUnsavedChanges());
  s.reset();
  auto again = PreferenceStore::Open(small);
  EXPECT_EQ(again->GetInt("coin"), 20);
  EXPECT_EQ(again->GetInt("BEST_COUNT_SCORE"), 7);
}

TEST_F(BadDisk, AReadOnlyMountIsReadAndWrittenOnceItCanBe) {
  SmallMount mount("prefs", "1m");
  REQUIRE_MOUNT(mount);
  const fs::path onMount = mount.path() / PreferenceStore::kDefaultFileName;
  // The temporary store is destroyed at the end of this statement, so its files are closed before
  // the mount turns read-only.
  PreferenceStore::Open(onMount)->SetInt("coin", 808);
  ASSERT_TRUE(mount.SetReadOnly(true));

  auto s = PreferenceStore::Open(onMount);
  EXPECT_EQ(s->GetInt("coin"), 808) << "a read-only store shows its coins";
  // The store stays attached to an unwritable file, unlike one that is damaged and cannot be
  // moved, whose path is empty.
  EXPECT_EQ(s->path(), onMount);
  EXPECT_TRUE(s->movedAsidePath().empty()) << "an unwritable file is not damaged";
  EXPECT_FALSE(s->writable());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("read-only"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("(its filesystem is mounted read-only)"), std::string::npos)
      << warnings[0];
  // "not an error" is SQLite's text for a result without a failure; in this warning it would hide
  // the real cause.
  EXPECT_EQ(warnings[0].find("not an error"), std::string::npos) << warnings[0];
  s->SetInt("coin", 900);
  EXPECT_EQ(s->GetInt("coin"), 900);
  EXPECT_TRUE(s->HasUnsavedChanges());

  ASSERT_TRUE(mount.SetReadOnly(false));
  // Any later set retries the save, and it carries the pending coin value of 900 along with its
  // own.
  s->SetInt("TOTAL_PLAY_COUNT", 2);
  EXPECT_FALSE(s->HasUnsavedChanges());
  s.reset();
  auto again = PreferenceStore::Open(onMount);
  EXPECT_EQ(again->GetInt("coin"), 900);
  EXPECT_EQ(again->GetInt("TOTAL_PLAY_COUNT"), 2);
}

TEST_F(BadDisk, ADamagedFileThatCannotBeMovedAsideIsNeverWritten) {
  SmallMount mount("prefs", "1m");
  REQUIRE_MOUNT(mount);
  const fs::path onMount = mount.path() / PreferenceStore::kDefaultFileName;
  std::ofstream(onMount, std::ios::binary) << std::string(5000, 'z');
  ASSERT_TRUE(mount.SetReadOnly(true));

  auto s = PreferenceStore::Open(onMount);
  // The file can be neither used as a database nor renamed on this mount, so the store lets go of
  // it and keeps the session in memory only.
  EXPECT_TRUE(s->path().empty());
  s->SetInt("coin", 3);
  EXPECT_EQ(s->GetInt("coin"), 3);

  ASSERT_TRUE(mount.SetReadOnly(false));
  // The disk would take this write now, but the store must not come back to a file it has given
  // up.
  s->SetInt("coin", 4);
  s.reset();
  // One entry means no fresh store, no log file and no moved copy appeared beside the damaged
  // file.
  EXPECT_EQ(Files(mount.path()), std::vector<fs::path>{PreferenceStore::kDefaultFileName});
  EXPECT_EQ(fs::file_size(onMount), 5000u);
}

TEST_F(BadDisk, ValuesOfForeignKindsReadAsTheirLosslessValueOrAreCopiedAside) {
  struct Case {
    const char* name;
    const char* stored; // an SQL expression
    int32_t asInt;      // what GetInt("coin", -1) reads
    const char* copy;   // typeof and quote of "coin.damaged" afterwards, "" for none
  };
  // '808' and 808.0 convert without loss, so they need no copy. 8.5 would lose its fraction, and
  // 4294967296 is 2^32, which cut to 32 bits would read as 0. Text that spells no integer gets no
  // copy either, since text is a kind the store itself writes.
  const Case cases[] = {
      {"text spelling an integer", "'808'", 808, ""},
      {"text that is no integer", "'808 coins'", -1, ""}, // the game's keys guard that (data/)
      {"whole real", "808.0", 808, ""},
      {"fractional real", "8.5", -1, "real8.5"},
      {"blob", "x'0102'", -1, "blobX'0102'"},
      {"integer beyond 32 bits", "4294967296", -1, "integer4294967296"},
      {"null", "NULL", -1, "nullNULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    warnings.clear();
    PreferenceStore::Open(file).reset(); // the schema
    Sql(file, std::string("INSERT INTO prefs VALUES('coin', ") + c.stored + ")");

    auto s = PreferenceStore::Open(file);
    EXPECT_EQ(s->GetInt("coin", -1), c.asInt);
    // A repeated read must give the same answer without making a second copy or warning; the count
    // at the end of the loop checks that.
    EXPECT_EQ(s->GetInt("coin", -1), c.asInt);
    s->CopyValue("coin", "coin.copy"); // as it is stored, whatever it reads as
    EXPECT_TRUE(s->SameValue("coin", "coin.copy"));
    s->SetInt("coin", 1); // overwriting keeps the copy as it was
    EXPECT_FALSE(s->SameValue("coin", "coin.copy"));
    s.reset();
    // The expected text comes from evaluating the same literal outside the table, so a conversion
    // anywhere on the way through the store would show.
    EXPECT_EQ(Sql(file, "SELECT typeof(value) || quote(value) FROM prefs WHERE key='coin.copy'"),
              Sql(file, std::string("SELECT typeof(") + c.stored + ") || quote(" + c.stored + ")"));
    // Without such a row the query gives an empty string. A stored NULL still gives "nullNULL", so
    // the two cannot be confused.
    EXPECT_EQ(Sql(file, "SELECT typeof(value) || quote(value) FROM prefs WHERE key='coin.damaged'"),
              c.copy);
    EXPECT_EQ(warnings.size(), std::string_view(c.copy).empty() ? 0u : 1u);
  }
}

TEST_F(BadDisk, AForeignValueOverwrittenUnreadIsKeptAndCopiesAreNumbered) {
  PreferenceStore::Open(file).reset();
  Sql(file, "INSERT INTO prefs VALUES('Zukan', x'01')");
  auto s = PreferenceStore::Open(file);
  // The set must put the old blob aside first, although no read has yet found it to be foreign.
  s->SetString("Zukan", "text"); // never read before
  s.reset();
  // Done while no store is open, because a running store reads what it loaded and would not see
  // the change.
  Sql(file, "UPDATE prefs SET value=x'02' WHERE key='Zukan'");
  s = PreferenceStore::Open(file);
  EXPECT_EQ(s->GetString("Zukan", "none"), "none");
  s.reset();
  // The first copy already holds the plain name, so the second takes ".2" instead of replacing it.
  // The pattern needs a dot after Zukan, which leaves the key itself out.
  EXPECT_EQ(Sql(file, "SELECT group_concat(key || '=' || quote(value), ' ') FROM "
                      "(SELECT * FROM prefs WHERE key LIKE 'Zukan.%' ORDER BY key)"),
            "Zukan.damaged=X'01' Zukan.damaged.2=X'02'");
}
