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

/// A preference store kept in a SQLite database file.
class PreferenceStore final : public IPreferenceStore {
public:
  /// Opens (or creates) the store at `file`, creating missing folders. A file that is not a
  /// readable store is renamed to "<name>.damaged-<UTC time>" (its log files likewise), a
  /// warning is logged and an empty store is started in its place. When even that fails the
  /// store runs in memory, with an error logged, so that the game still starts.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                               PrefsSync sync = PrefsSync::Normal);
  /// The file name the app uses inside its data folder.
  static constexpr const char* kDefaultFileName = "prefs.db";

  ~PreferenceStore() override;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void Flush() override;
  void Transaction(const std::function<void()>& body) override;

  /// The database file in use (empty when running in memory).
  const std::filesystem::path& path() const { return path_; }
  /// Where a damaged file found at Open was moved to (empty when none was).
  const std::filesystem::path& movedAsidePath() const { return movedAside_; }

private:
  PreferenceStore();
  bool Prepare();
  void Close();
  /// Runs a statement that returns no rows; logs and returns false on failure.
  bool Exec(const char* sql);
  /// Logs a failed store operation with SQLite's own message.
  void Fail(const char* what);

  struct Db; // the SQLite connection and its statements
  std::unique_ptr<Db> db_;
  int transactionDepth_ = 0;
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
};

} // namespace engine
