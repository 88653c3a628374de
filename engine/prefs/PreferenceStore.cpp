#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

// The connection and the statements every get and set reuses.
struct PreferenceStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
};

namespace {

namespace fs = std::filesystem;

/// Resets a statement when the step that used it is over, however it ends.
struct StatementUse {
  sqlite3_stmt* s;
  ~StatementUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

void BindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

/// Result codes that say the file itself cannot be used as a store. Anything else (busy,
/// out of memory, I/O hiccups) leaves the file alone.
bool IsDamage(int code) {
  switch (code & 0xff) {
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
  case SQLITE_CANTOPEN:
  case SQLITE_PERM:
  case SQLITE_ERROR: // schema that is not ours
    return true;
  default:
    return false;
  }
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

/// A free name "<file>.damaged-<stamp>[-n]" next to `file`.
fs::path AsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  fs::path candidate = base;
  for (int n = 2; fs::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

/// Moves the database and its log files aside under one stem; never deletes.
bool MoveAside(const fs::path& file, fs::path& movedTo) {
  movedTo = AsideName(file);
  std::error_code ec;
  fs::rename(file, movedTo, ec);
  if (ec) return false;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, movedTo.string() + suffix, ec);
  }
  return true;
}

} // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file, PrefsSync sync) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  const char* syncPragma =
      sync == PrefsSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  auto tryOpen = [&](const std::string& name) -> int {
    int rc = sqlite3_open_v2(name.c_str(), &store->db_->handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(store->db_->handle, 1);
    sqlite3_busy_timeout(store->db_->handle, 2000);
    // Everything that only reads comes first, so that a file found damaged is moved aside
    // exactly as it was. quick_check reads every page: damage is caught here, not mid-game.
    bool ok = false;
    rc = sqlite3_exec(
        store->db_->handle, "PRAGMA quick_check",
        [](void* okp, int, char** v, char**) {
          *static_cast<bool*>(okp) = v[0] && std::string_view(v[0]) == "ok";
          return 0;
        },
        &ok, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (!ok) return SQLITE_CORRUPT;
    bool hasTable = false;
    rc = sqlite3_exec(
        store->db_->handle, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'",
        [](void* found, int, char**, char**) {
          *static_cast<bool*>(found) = true;
          return 0;
        },
        &hasTable, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (hasTable && !store->Prepare()) return SQLITE_ERROR; // a table of that name, not ours
    for (const char* sql : {"PRAGMA journal_mode=WAL", syncPragma,
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                            "value) WITHOUT ROWID"}) {
      if ((rc = sqlite3_exec(store->db_->handle, sql, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return rc;
    }
    if (hasTable) return SQLITE_OK;
    return store->Prepare() ? SQLITE_OK : sqlite3_errcode(store->db_->handle);
  };

  int rc = tryOpen(file.string());
  if (rc == SQLITE_OK) {
    store->path_ = file;
    return store;
  }
  const std::string reason =
      store->db_->handle ? sqlite3_errmsg(store->db_->handle) : sqlite3_errstr(rc);
  store->Close();
  if (IsDamage(rc) && fs::exists(file, ec) && MoveAside(file, store->movedAside_)) {
    Log::Warning("Preference store " + file.string() + " is damaged or unreadable (" + reason +
                 "); moved it to " + store->movedAside_.string() + " and started a fresh store");
    if ((rc = tryOpen(file.string())) == SQLITE_OK) {
      store->path_ = file;
      return store;
    }
    store->Close();
  }
  Log::Error("Preference store " + file.string() + " cannot be opened (" + reason +
             "); this session's preferences will not be saved");
  if (tryOpen(":memory:") != SQLITE_OK) store->Close();
  return store;
}

PreferenceStore::PreferenceStore() : db_(std::make_unique<Db>()) {}

PreferenceStore::~PreferenceStore() {
  Close();
}

bool PreferenceStore::Prepare() {
  auto prep = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_->handle, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) ==
           SQLITE_OK;
  };
  return prep("SELECT value FROM prefs WHERE key=?1", &db_->get) &&
         prep("SELECT 1 FROM prefs WHERE key=?1", &db_->has) &&
         prep("INSERT INTO prefs(key, value) VALUES(?1, ?2)"
              " ON CONFLICT(key) DO UPDATE SET value=excluded.value",
              &db_->set) &&
         prep("DELETE FROM prefs WHERE key=?1", &db_->remove);
}

void PreferenceStore::Close() {
  for (sqlite3_stmt** s : {&db_->get, &db_->has, &db_->set, &db_->remove}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_->handle) sqlite3_close_v2(db_->handle);
  db_->handle = nullptr;
}

bool PreferenceStore::Exec(const char* sql) {
  if (!db_->handle) return false;
  if (sqlite3_exec(db_->handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Fail(sql);
  return false;
}

void PreferenceStore::Fail(const char* what) {
  Log::Error(std::string("Preference store: ") + what +
             " failed: " + (db_->handle ? sqlite3_errmsg(db_->handle) : "no database"));
}

bool PreferenceStore::HasKey(std::string_view key) {
  if (!db_->has) return false;
  StatementUse use{db_->has};
  BindKey(db_->has, key);
  return sqlite3_step(db_->has) == SQLITE_ROW;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  if (!db_->get) return defaultValue;
  StatementUse use{db_->get};
  BindKey(db_->get, key);
  if (sqlite3_step(db_->get) != SQLITE_ROW || sqlite3_column_type(db_->get, 0) != SQLITE_INTEGER)
    return defaultValue;
  sqlite3_int64 v = sqlite3_column_int64(db_->get, 0);
  // Only this store writes the file, and only 32-bit values; anything wider is foreign.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return defaultValue;
  return static_cast<int32_t>(v);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  if (!db_->set) return;
  StatementUse use{db_->set};
  BindKey(db_->set, key);
  sqlite3_bind_int(db_->set, 2, value);
  if (sqlite3_step(db_->set) != SQLITE_DONE) Fail("SetInt");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  if (!db_->get) return std::string(defaultValue);
  StatementUse use{db_->get};
  BindKey(db_->get, key);
  if (sqlite3_step(db_->get) != SQLITE_ROW || sqlite3_column_type(db_->get, 0) != SQLITE_TEXT)
    return std::string(defaultValue);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(db_->get, 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(db_->get, 0)));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!db_->set) return;
  StatementUse use{db_->set};
  BindKey(db_->set, key);
  sqlite3_bind_text(db_->set, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(db_->set) != SQLITE_DONE) Fail("SetString");
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!db_->remove) return;
  StatementUse use{db_->remove};
  BindKey(db_->remove, key);
  if (sqlite3_step(db_->remove) != SQLITE_DONE) Fail("DeleteKey");
}

void PreferenceStore::Flush() {
  // Every commit is already durable; the checkpoint keeps the log short so that the next
  // start reads one compact file.
  if (transactionDepth_ == 0) Exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

void PreferenceStore::Transaction(const std::function<void()>& body) {
  const int depth = transactionDepth_;
  const std::string savepoint = "SAVEPOINT sp" + std::to_string(depth);
  const std::string release = "RELEASE sp" + std::to_string(depth);
  const std::string undo = "ROLLBACK TO sp" + std::to_string(depth);
  Exec(depth == 0 ? "BEGIN IMMEDIATE" : savepoint.c_str());
  ++transactionDepth_;
  try {
    body();
  } catch (...) {
    --transactionDepth_;
    if (depth == 0) {
      Exec("ROLLBACK");
    } else {
      Exec(undo.c_str());
      Exec(release.c_str());
    }
    throw;
  }
  --transactionDepth_;
  if (depth > 0) {
    Exec(release.c_str());
  } else if (!Exec("COMMIT")) {
    Exec("ROLLBACK");
  }
}

} // namespace engine
