// The SQLite preference store: values by kind, persistence, transactions, damaged files.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>

#include "NumberedKey.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// Checks the ordinary contract of the preference store: values by kind, nested transactions,
// reopening, checkpointing and the replacement of files it cannot use. Two helpers written against
// the interface run on both the SQLite store and the in-memory one, so a difference between them
// fails a test. Most persistence checks close one store before opening the next, which forces the
// values to come from disk. The last tests install a store behind the static PlayerPrefs calls and
// check that it receives them only until it is replaced.
struct PrefsFixture : ::testing::Test {
  TempDir dir;
  fs::path file = dir.path / "data" / PreferenceStore::kDefaultFileName;
  std::vector<std::string> warnings;
  void SetUp() override {
    engine::Log::SetListener([this](engine::LogLevel l, std::string_view s) {
      // Errors land here as well as warnings, so an empty list means that neither was logged.
      if (l != engine::LogLevel::Info) warnings.emplace_back(s);
    });
  }
  // The listener points into this fixture and must not outlive it.
  void TearDown() override { engine::Log::SetListener({}); }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  static std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Lists the moved files but leaves out their -wal and -shm companions, so one damaged store
  // counts once.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(file.parent_path()))
      if (e.path().filename().string().starts_with("prefs.db.damaged-") &&
          !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
        out.push_back(e.path());
    return out;
  }
};

/// The same contract for both implementations.
void ExerciseKinds(engine::IPreferenceStore& s) {
  // Expects a store without these keys: the first checks are about absent values and their
  // defaults.
  EXPECT_FALSE(s.HasKey("coin"));
  EXPECT_EQ(s.GetInt("coin"), 0);
  EXPECT_EQ(s.GetInt("coin", 7), 7);
  EXPECT_EQ(s.GetString("name"), "");
  EXPECT_EQ(s.GetString("name", "dflt"), "dflt");

  // The smallest 32-bit integer, spelled as a subtraction because 2147483648 does not fit an int
  // before the minus sign is applied.
  s.SetInt("coin", -2147483647 - 1);
  EXPECT_TRUE(s.HasKey("coin"));
  EXPECT_EQ(s.GetInt("coin", 5), -2147483647 - 1);
  EXPECT_EQ(s.GetString("coin", "x"), "x"); // other kind reads as the default

  s.SetString("coin", "now text"); // replaces the integer
  EXPECT_EQ(s.GetInt("coin", 9), 9);
  EXPECT_EQ(s.GetString("coin"), "now text");

  // Keys and values are data, never SQL; embedded zero bytes survive.
  const std::string tricky = "x'); DROP TABLE prefs; --";
  // The length is given because a string built from the bare literal would end at the zero byte
  // and hold only "a".
  const std::string binary("a\0b", 3);
  s.SetString(tricky, binary);
  EXPECT_EQ(s.GetString(tricky), binary);
  s.SetInt("", 1);
  EXPECT_EQ(s.GetInt(""), 1);

  s.DeleteKey("coin");
  s.DeleteKey("never there");
  EXPECT_FALSE(s.HasKey("coin"));
  EXPECT_TRUE(s.HasKey(tricky));
}

void ExerciseTransactions(engine::IPreferenceStore& s) {
  s.SetInt("a", 1);
  s.Transaction([&] {
    s.SetInt("a", 2);
    s.SetInt("b", 2);
    EXPECT_EQ(s.GetInt("a"), 2); // visible inside at once
  });
  EXPECT_EQ(s.GetInt("b"), 2);

  EXPECT_THROW(s.Transaction([&] {
    s.SetInt("a", 3);
    s.SetString("c", "3");
    throw std::runtime_error("abort");
  }),
               std::runtime_error);
  // Back to the 2 committed above, while "c", which did not exist before, is gone rather than left
  // empty.
  EXPECT_EQ(s.GetInt("a"), 2);
  EXPECT_FALSE(s.HasKey("c"));

  // A failing nested transaction undoes only its own writes.
  s.Transaction([&] {
    s.SetInt("outer", 1);
    try {
      // The exception is caught inside the outer body, so the outer transaction ends normally and
      // keeps its own write.
      s.Transaction([&] {
        s.SetInt("inner", 1);
        throw std::runtime_error("inner");
      });
    } catch (const std::runtime_error&) {
    }
  });
  EXPECT_TRUE(s.HasKey("outer"));
  EXPECT_FALSE(s.HasKey("inner"));
}

} // namespace

TEST_F(PrefsFixture, SqliteStoreKeepsValuesByKindAcrossReopen) {
  {
    auto s = PreferenceStore::Open(file);
    ASSERT_EQ(s->path(), file);
    ExerciseKinds(*s);
    ExerciseTransactions(*s);
  }
  auto s = PreferenceStore::Open(file);
  // This and the next values were left behind by the two helpers; the block above closed their
  // store, so they are read from the file.
  EXPECT_EQ(s->GetString("x'); DROP TABLE prefs; --"), std::string("a\0b", 3));
  EXPECT_EQ(s->GetInt("a"), 2);
  EXPECT_EQ(s->GetInt("outer"), 1);
  EXPECT_FALSE(s->HasKey("inner"));
  EXPECT_TRUE(s->movedAsidePath().empty());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsFixture, LargeValuesKeepTheirKindAndMoveWithTheirSize) {
  // 204,800 bytes, far larger than a database page.
  const std::string big(200 * 1024, 'x');
  {
    auto s = PreferenceStore::Open(file);
    s->SetString("Zukan.damaged", big);
    s->SetString("Zukan", big);
    // Shrinks a value within the same session; the next open must find the short text and no
    // remains of the long one.
    s->SetString("Zukan", "small again");
    s->SetInt("coin", 5);
  }
  {
    auto s = PreferenceStore::Open(file);
    EXPECT_EQ(s->GetString("Zukan.damaged"), big);
    EXPECT_EQ(s->GetString("Zukan"), "small again");
    s->SetString("coin", big); // an integer key taken over by a large text
    s->DeleteKey("Zukan.damaged");
  }
  auto s = PreferenceStore::Open(file);
  EXPECT_EQ(s->GetString("coin"), big);
  EXPECT_FALSE(s->HasKey("Zukan.damaged"));
  EXPECT_EQ(s->GetString("Zukan"), "small again");
}

TEST_F(PrefsFixture, MemoryStoreHasTheSameContract) {
  engine::MemoryPreferenceStore s;
  ExerciseKinds(s);
  ExerciseTransactions(s);
}

TEST_F(PrefsFixture, FlushCheckpointsTheLogIntoTheMainFile) {
  auto s = PreferenceStore::Open(file);
  s->SetInt("coin", 42);
  // In write-ahead mode a commit goes to the -wal file first, and a checkpoint later moves it into
  // the main file.
  EXPECT_GT(fs::file_size(file.string() + "-wal"), 0u);
  s->Flush();
  EXPECT_EQ(fs::file_size(file.string() + "-wal"), 0u);
  // The main file alone now holds the value.
  fs::path copy = dir.path / "copy.db";
  // Copies the main file without its -wal. Had the value still been in the log, the copy would
  // read the default 0.
  fs::copy_file(file, copy);
  EXPECT_EQ(PreferenceStore::Open(copy)->GetInt("coin"), 42);
}

TEST_F(PrefsFixture, DamagedFilesAreMovedAsideNeverDeleted) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage", [](const fs::path& p) { WriteAll(p, std::string(5000, 'z')); }},
      {"truncated",
       [&](const fs::path& p) {
         {
           auto s = PreferenceStore::Open(p);
           for (int i = 0; i < 500; ++i)
             s->SetString(prefstest::NumberedKey("k", i), std::string(200, 'v'));
           // Moves the 500 values, about 100,000 bytes, into the main file, so that halving it
           // cuts away real pages and not just a log.
           s->Flush();
         }
         // The beginning of the file survives, header included, so this is a recognisable database
         // with its tail missing, unlike the garbage case.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"folder",
       [](const fs::path& p) {
         fs::create_directories(p / "inside");
         WriteAll(p / "inside" / "note", "kept");
       }},
      {"foreign schema",
       [](const fs::path& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.string().c_str(), &db);
         // A valid database with a table of the right name but other columns: being readable by
         // SQLite is not enough to be accepted.
         sqlite3_exec(db, "CREATE TABLE prefs(k INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the files moved aside by the previous case, so that exactly one is expected each
    // time.
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    warnings.clear();
    c.damage(file);
    // Must be asked before Open, which puts a fresh file at this path whatever stood there.
    const bool folder = fs::is_directory(file);
    const std::string before = folder ? ReadAll(file / "inside" / "note") : ReadAll(file);

    auto s = PreferenceStore::Open(file);
    ASSERT_EQ(s->path(), file);
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(s->movedAsidePath(), aside[0]);
    // Comparing inside EXPECT_TRUE makes a mismatch print this message instead of thousands of raw
    // bytes.
    EXPECT_TRUE(ReadAll(folder ? aside[0] / "inside" / "note" : aside[0]) == before)
        << "the moved file must be left as it was";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("moved it to"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Preference store " + file.string() + " is "), std::string::npos)
        << warnings[0];
    // A fresh, working store took its place.
    EXPECT_FALSE(s->HasKey("k1"));
    s->SetInt("coin", 3);
    s.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coin"), 3);
  }
}

TEST_F(PrefsFixture, AZeroLengthFileIsAnEmptyStoreAndNothingIsLost) {
  // What a store killed while it was being made leaves behind: no value to keep aside.
  fs::create_directories(file.parent_path());
  // SQLite takes a zero-length file for an empty database, so it needs no moving aside and no
  // warning.
  WriteAll(file, "");
  auto s = PreferenceStore::Open(file);
  EXPECT_TRUE(s->movedAsidePath().empty());
  EXPECT_TRUE(warnings.empty());
  s->SetInt("coin", 3);
  s.reset();
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coin"), 3);
}

TEST_F(PrefsFixture, PlayerPrefsForwardsToTheInstalledStore) {
  auto store = std::shared_ptr<PreferenceStore>(PreferenceStore::Open(file));
  engine::PlayerPrefs::SetStore(store);
  engine::PlayerPrefs::SetInt("VIB", 0);
  engine::PlayerPrefs::Transaction([] { engine::PlayerPrefs::SetString("s", "t"); });
  engine::PlayerPrefs::Save();
  // The default 1 differs from the stored 0, so a set that never arrived would fail here.
  EXPECT_EQ(store->GetInt("VIB", 1), 0);
  EXPECT_EQ(store->GetString("s"), "t");
  // PlayerPrefs is shared by the whole process; without this, later tests would write into this
  // test's store.
  engine::PlayerPrefs::SetStore(nullptr); // back to the in-memory stand-in
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("VIB"));
}

TEST_F(PrefsFixture, ResetAllPutsTheInMemoryStandInBack) {
  auto store = std::shared_ptr<PreferenceStore>(PreferenceStore::Open(file));
  engine::PlayerPrefs::SetStore(store);
  engine::ProcessState::ResetAll();
  engine::PlayerPrefs::SetInt("after", 1);
  // The test still holds the old store, so it can look into it directly and see that the set went
  // elsewhere.
  EXPECT_FALSE(store->HasKey("after")) << "a store of an earlier run must not see later sets";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("after"), 1);
}
