#pragma once
// The preference store on disk: one SQLite database file in the data folder.
//
// Why SQLite: every set must survive the process being killed at any moment,
// and a damaged file must be detected rather than half-read. The database runs
// in WAL mode, so a set is one small append to the log. With the default sync
// level a committed set survives the process being killed at any point (a
// measured ~13 us per set); Flush checkpoints the log into the main file with
// fsyncs, which makes everything written so far survive a power cut as well.
// The Full level fsyncs every commit instead (~230 us here, far more on phone
// flash), which would stall frames for a guarantee the game does not need.
//
// Why every value also lives in memory: the disk may refuse a write (full,
// mounted read-only, removed), and a running game must never read back less
// than it wrote. The store loads every row when it opens, reads from memory,
// and writes each commit through to the file. A commit the disk refuses stays
// in memory and goes out with the next commit that succeeds, in one
// transaction with it, so values that must change together still do.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/IPreferenceStore.h"

namespace engine {

/// How hard each commit is pushed to the disk.
enum class PrefsSync {
  /// Survives the process being killed; a power cut may lose the last commits.
  Normal,
  /// Also survives a power cut or OS crash, at the price of one fsync per commit.
  Full,
};

/// A preference store kept in a SQLite database file, with every value held in memory too.
class PreferenceStore final : public IPreferenceStore {
public:
  /// Opens (or creates) the store at `file`, creating missing folders, and loads every value.
  /// A file that cannot be written (read-only file or mount, full disk) is read read-only and
  /// later changes are kept in memory until it can be written. Only a file that is not a
  /// readable store (damaged, empty, a folder) is renamed to "<name>.damaged-<UTC time>" (its
  /// log files likewise), with a warning, and an empty store started in its place. A file that
  /// another program holds locked past a short wait is neither read nor ever written in this
  /// session: the store runs on the defaults, in memory. When no file can be read or made the
  /// store runs in memory, with an error logged, so that the game still starts.
  ///
  /// While it runs, a commit never waits more than a few milliseconds for another program's
  /// lock (what it cannot write stays in memory), and a file removed from its path (the data
  /// folder deleted) is made again with every value the store holds.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                               PrefsSync sync = PrefsSync::Normal);
  /// The file name the app uses inside its data folder.
  static constexpr const char* kDefaultFileName = "prefs.db";

  ~PreferenceStore() override;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) override;
  PrefKind KindOf(std::string_view key) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override;
  void Transaction(const std::function<void()>& body) override;
  bool HasUnsavedChanges() override;
  void CopyValue(std::string_view from, std::string_view to) override;
  bool SameValue(std::string_view a, std::string_view b) override;
  int NoticesRaised() override;

  /// The database file the store was read from and writes to (empty when in memory only).
  const std::filesystem::path& path() const;
  /// Where a damaged file found at Open was moved to (empty when none was).
  const std::filesystem::path& movedAsidePath() const;
  /// True while a connection that can write the file is open.
  bool writable() const;

private:
  PreferenceStore();
  struct State; // the SQLite connection, the values and the changes not yet on disk
  std::unique_ptr<State> s_;
};

} // namespace engine
