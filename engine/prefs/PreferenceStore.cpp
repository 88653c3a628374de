#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// One stored value as SQLite holds it, so that a value of a foreign kind can be copied aside
/// exactly as it was.
struct Value {
  enum class Type { Int, Real, Text, Blob, Null } type = Type::Null;
  int64_t i = 0;
  double r = 0;
  std::string bytes; // text or blob
  static Value Int(int64_t v) { return {Type::Int, v, 0, {}}; }
  static Value Text(std::string_view v) { return {Type::Text, 0, 0, std::string(v)}; }
  bool operator==(const Value&) const = default;
  bool IsInt32() const {
    return type == Type::Int && i >= std::numeric_limits<int32_t>::min() &&
           i <= std::numeric_limits<int32_t>::max();
  }
  /// A real that is a whole 32-bit integer, which reads as that integer without loss.
  bool IsWholeReal() const {
    return type == Type::Real && std::trunc(r) == r && r >= std::numeric_limits<int32_t>::min() &&
           r <= std::numeric_limits<int32_t>::max();
  }
  /// Whether GetInt or GetString reads the value as it is.
  bool IsReadable() const { return type == Type::Text || IsInt32() || IsWholeReal(); }
};

const char* Describe(const Value& v) {
  switch (v.type) {
  case Value::Type::Int:
    return "an integer beyond 32 bits";
  case Value::Type::Real:
    return "a real number";
  case Value::Type::Blob:
    return "a blob";
  case Value::Type::Null:
    return "a null";
  case Value::Type::Text:
    break;
  }
  return "text";
}

enum class Access { ReadWrite, ReadOnly, Immutable };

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

void BindValue(sqlite3_stmt* s, const Value& v) {
  const int n = static_cast<int>(v.bytes.size());
  switch (v.type) {
  case Value::Type::Int:
    sqlite3_bind_int64(s, 2, v.i);
    break;
  case Value::Type::Real:
    sqlite3_bind_double(s, 2, v.r);
    break;
  case Value::Type::Text:
    sqlite3_bind_text(s, 2, v.bytes.data(), n, SQLITE_TRANSIENT);
    break;
  case Value::Type::Blob:
    sqlite3_bind_blob(s, 2, v.bytes.data(), n, SQLITE_TRANSIENT);
    break;
  case Value::Type::Null:
    sqlite3_bind_null(s, 2);
    break;
  }
}

Value ColumnValue(sqlite3_stmt* s, int col) {
  Value v;
  switch (sqlite3_column_type(s, col)) {
  case SQLITE_INTEGER:
    return Value::Int(sqlite3_column_int64(s, col));
  case SQLITE_FLOAT:
    v.type = Value::Type::Real;
    v.r = sqlite3_column_double(s, col);
    return v;
  case SQLITE_TEXT:
    v.type = Value::Type::Text;
    break;
  case SQLITE_BLOB:
    v.type = Value::Type::Blob;
    break;
  default:
    return v;
  }
  const auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
  v.bytes.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
  return v;
}

/// Result codes that say the file itself cannot be used as a store, as read read-only.
/// Anything else (read-only, full, busy, out of memory, I/O) leaves the file alone.
bool IsDamage(int code) {
  switch (code & 0xff) {
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
  case SQLITE_ERROR: // schema that is not ours
    return true;
  default:
    return false;
  }
}

/// Another connection holds a lock that this one would have to wait for.
bool IsLocked(int code) {
  return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

/// Write failures that the connection itself may be stuck in (a file that went read-only
/// stays read-only for its connection): the next commit reopens.
bool NeedsReopen(int code) {
  return (code & 0xff) != SQLITE_FULL && !IsLocked(code);
}

/// How long a lock held by another program is waited for. At open (before the first frame) a
/// little; in a commit, which runs inside a frame, hardly at all: what the disk cannot take at
/// once stays in memory and goes out with a later commit. At exit, once more a little.
constexpr int kOpenWaitMs = 500;
constexpr int kCommitWaitMs = 2;
constexpr int kExitWaitMs = 500;
/// Values longer than this are kept in a table of their own. The main table is searched by key,
/// and a search that meets a value spilling over many pages reads all of it: a damaged copy of
/// 100 MB there would make every later write take tens of milliseconds.
constexpr size_t kLargeValueBytes = 64 * 1024;
/// After a commit found the file locked, later commits within this time do not try (and so do
/// not wait) at all.
constexpr std::chrono::milliseconds kLockedRetryAfter{100};

/// True when `file` lies on a filesystem mounted read-only: nobody can be writing it, so it may
/// be read without taking locks.
bool OnReadOnlyMount(const fs::path& file) {
  struct statvfs v {};
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return ::statvfs(folder.c_str(), &v) == 0 && (v.f_flag & ST_RDONLY) != 0;
}

/// The device and inode of `file`, or nothing when there is no file at that path.
std::optional<std::pair<dev_t, ino_t>> IdentityOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return std::pair(st.st_dev, st.st_ino);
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
  if (ec) {
    movedTo.clear();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, movedTo.string() + suffix, ec);
  }
  return true;
}

/// "file:" URI of `file` with `query`; everything but unreserved characters and '/' escaped.
std::string UriOf(const fs::path& file, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

int RowsOf(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) row(s);
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

struct PreferenceStore::State {
  sqlite3* db = nullptr; // open only while it can write, or while Open reads
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* setLarge = nullptr;
  sqlite3_stmt* removeLarge = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  PrefsSync sync = PrefsSync::Normal;
  fs::path path;
  fs::path where; // the file asked for, named in every message even when it is not used
  fs::path movedAside;
  /// Why this session never writes the file (it was not read at start), empty when it may.
  std::string neverWrite;
  /// The file the connection holds, to notice when the path no longer leads to it.
  std::optional<std::pair<dev_t, ino_t>> identity;
  std::chrono::steady_clock::time_point retryAfter{};
  bool flushDeferred = false;
  bool wroteLarge = false; // the last commit wrote a value over kLargeValueBytes
  int notices = 0;

  std::map<std::string, Value, std::less<>> values;
  /// Committed changes the file does not hold yet (nullopt: the key was deleted).
  std::map<std::string, std::optional<Value>, std::less<>> unsaved;
  /// How to undo the writes of the open transactions, oldest first.
  struct Undo {
    std::string key;
    std::optional<Value> value;
    std::optional<std::optional<Value>> unsaved;
  };
  std::vector<Undo> journal;
  int depth = 0;

  std::string lastError;
  bool failing = false;
  bool failureLogged = false;
  bool checkpointWarned = false;
  std::set<std::string, std::less<>> foreignWarned;

  int Connect(const fs::path& file, Access access, bool check, int waitMs = kCommitWaitMs);
  int CheckAndCreate(Access access, bool check);
  bool Prepare();
  int LoadAll();
  int OpenReadOnly(const fs::path& file);
  void Close();
  std::string ErrorText(int rc) const;

  const Value* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }
  void Record(std::string_view key, std::optional<Value> v);
  void UndoTo(size_t mark);
  void KeepForeign(std::string_view key);
  void GuardForeign(std::string_view key) {
    const Value* v = Find(key);
    if (v && !v->IsReadable()) KeepForeign(key);
  }
  void Write(std::string_view key, std::optional<Value> v) {
    GuardForeign(key);
    Record(key, std::move(v));
    Commit();
  }
  bool EnsureWritable();
  int WriteUnsaved();
  bool Commit(bool atExit = false);
  void NoteFailure(const std::string& why);
  void RememberIdentity() { identity = IdentityOf(path); }
  bool Vanished() const { return db && identity && IdentityOf(path) != identity; }
  void MakeAgain();
};

std::string PreferenceStore::State::ErrorText(int rc) const {
  // A code this store chose itself has no message on the connection ("not an error").
  if (!db || sqlite3_extended_errcode(db) != rc) {
    if ((rc & 0xff) == SQLITE_READONLY) return "the file or its folder can only be read";
    return sqlite3_errstr(rc);
  }
  return sqlite3_errmsg(db);
}

int PreferenceStore::State::Connect(const fs::path& file, Access access, bool check, int waitMs) {
  std::string name = file.string();
  int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  if (access == Access::ReadWrite) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (access == Access::ReadOnly) name = UriOf(file, "mode=ro");
  if (access == Access::Immutable) name = UriOf(file, "immutable=1");
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, waitMs);
  rc = CheckAndCreate(access, check);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(db, kCommitWaitMs);
  return rc;
}

int PreferenceStore::State::CheckAndCreate(Access access, bool check) {
  // Everything that only reads comes first, so that a file found damaged is moved aside
  // exactly as it was. quick_check reads every page: damage is caught here, not mid-game.
  bool ok = !check;
  int rc = check ? RowsOf(db, "PRAGMA quick_check",
                          [&](sqlite3_stmt* s) {
                            const auto* t = sqlite3_column_text(s, 0);
                            ok = t && std::string_view(reinterpret_cast<const char*>(t)) == "ok";
                          })
                 : SQLITE_OK;
  if (rc != SQLITE_OK) return rc;
  if (!ok) return SQLITE_CORRUPT;
  bool hasTable = false;
  rc = RowsOf(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'",
              [&](sqlite3_stmt*) { hasTable = true; });
  if (rc != SQLITE_OK) return rc;
  if (hasTable) {
    sqlite3_stmt* probe = nullptr; // a table of that name, not ours
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) return SQLITE_ERROR;
  }
  if (access != Access::ReadWrite) return SQLITE_OK;
  // A file the system lets us read only opens "read-write" as read-only: say so.
  if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;
  const char* syncPragma =
      sync == PrefsSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  for (const char* sql :
       {"PRAGMA journal_mode=WAL", syncPragma,
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
        "value) WITHOUT ROWID",
        "CREATE TABLE IF NOT EXISTS large(key TEXT PRIMARY KEY NOT NULL, value)"}) {
    if ((rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) != SQLITE_OK) return rc;
  }
  return Prepare() ? SQLITE_OK : sqlite3_errcode(db);
}

bool PreferenceStore::State::Prepare() {
  auto prep = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prep("INSERT INTO prefs(key, value) VALUES(?1, ?2)"
              " ON CONFLICT(key) DO UPDATE SET value=excluded.value",
              &set) &&
         prep("DELETE FROM prefs WHERE key=?1", &remove) &&
         prep("INSERT INTO large(key, value) VALUES(?1, ?2)"
              " ON CONFLICT(key) DO UPDATE SET value=excluded.value",
              &setLarge) &&
         prep("DELETE FROM large WHERE key=?1", &removeLarge) && prep("BEGIN IMMEDIATE", &begin) &&
         prep("COMMIT", &commit) && prep("ROLLBACK", &rollback);
}

int PreferenceStore::State::LoadAll() {
  values.clear();
  bool hasTable = false;
  int rc = RowsOf(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'",
                  [&](sqlite3_stmt*) { hasTable = true; });
  if (rc != SQLITE_OK || !hasTable) return rc; // an empty file is an empty store
  auto keep = [&](sqlite3_stmt* s) {
    const auto* k = static_cast<const char*>(sqlite3_column_blob(s, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    values.insert_or_assign(std::move(key), ColumnValue(s, 1));
  };
  if ((rc = RowsOf(db, "SELECT key, value FROM prefs", keep)) != SQLITE_OK) return rc;
  bool hasLarge = false;
  rc = RowsOf(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='large'",
              [&](sqlite3_stmt*) { hasLarge = true; });
  if (rc != SQLITE_OK || !hasLarge) return rc;
  return RowsOf(db, "SELECT key, value FROM large", keep);
}

int PreferenceStore::State::OpenReadOnly(const fs::path& file) {
  // mode=ro needs the WAL index beside the file (or a folder to make it in); immutable reads
  // the main file alone, which after our last clean exit holds everything.
  // Immutable also skips every lock, so it would read another program's half-written
  // transaction as if it were committed: only a file on a read-only mount is read that way.
  int rc = SQLITE_CANTOPEN;
  for (Access access : {Access::ReadOnly, Access::Immutable}) {
    if (access == Access::Immutable && !OnReadOnlyMount(file)) break;
    rc = Connect(file, access, true, kOpenWaitMs);
    if (rc == SQLITE_OK) rc = LoadAll();
    if (rc != SQLITE_OK) lastError = ErrorText(rc);
    Close();
    if (rc == SQLITE_OK || IsDamage(rc) || IsLocked(rc)) return rc;
    values.clear();
  }
  return rc;
}

void PreferenceStore::State::Close() {
  for (sqlite3_stmt** s : {&set, &remove, &setLarge, &removeLarge, &begin, &commit, &rollback}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

void PreferenceStore::State::Record(std::string_view key, std::optional<Value> v) {
  auto it = values.find(key);
  if (depth > 0) {
    Undo u{std::string(key), {}, {}};
    if (it != values.end()) u.value = it->second;
    if (auto un = unsaved.find(key); un != unsaved.end()) u.unsaved = un->second;
    journal.push_back(std::move(u));
  }
  if (v) {
    values.insert_or_assign(std::string(key), *v);
  } else if (it != values.end()) {
    values.erase(it);
  }
  unsaved.insert_or_assign(std::string(key), std::move(v));
}

void PreferenceStore::State::UndoTo(size_t mark) {
  while (journal.size() > mark) {
    Undo& u = journal.back();
    if (u.value) {
      values.insert_or_assign(u.key, std::move(*u.value));
    } else {
      values.erase(u.key);
    }
    if (u.unsaved) {
      unsaved.insert_or_assign(u.key, std::move(*u.unsaved));
    } else {
      unsaved.erase(u.key);
    }
    journal.pop_back();
  }
}

void PreferenceStore::State::KeepForeign(std::string_view key) {
  // The same numbered copies as damaged lists get, so that a store fed foreign values over and
  // over cannot grow without end.
  constexpr int kMaxCopies = 8;
  const Value original = *Find(key);
  const std::string what = "Stored value '" + std::string(key) + "' is " + Describe(original) +
                           ", which this store never writes; read as the default";
  std::string outcome = "; " + std::to_string(kMaxCopies) + " damaged copies are kept already";
  const std::string base = std::string(key) + ".damaged";
  for (int n = 1; n <= kMaxCopies; ++n) {
    const std::string target = n == 1 ? base : base + "." + std::to_string(n);
    const Value* there = Find(target);
    if (!there) {
      Record(target, original);
      Commit();
      outcome = ", copied unchanged to '" + target + "'";
      break;
    }
    if (*there == original) {
      outcome = ", kept unchanged under '" + target + "'";
      break;
    }
  }
  if (foreignWarned.insert(std::string(key)).second) Log::Warning(what + outcome);
}

bool PreferenceStore::State::EnsureWritable() {
  if (db) return true;
  if (path.empty()) {
    lastError = "no file could be read or made at start";
    return false;
  }
  // The file was read (or absent) at start; it needs no second check.
  const int rc = Connect(path, Access::ReadWrite, false);
  if (rc == SQLITE_OK) {
    RememberIdentity();
    return true;
  }
  lastError = ErrorText(rc);
  Close();
  return false;
}

void PreferenceStore::State::MakeAgain() {
  // The files the connection holds are gone from the folder (the folder or the file was
  // removed): commits would go on "succeeding" into files nobody will ever read. Everything
  // this session holds goes into a file made again at the path.
  Close();
  identity.reset();
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  Log::ReopenFileIfRemoved();
  for (const auto& [key, v] : values) unsaved.insert_or_assign(key, v);
  ++notices;
  Log::Warning("Preference store " + where.string() +
               " was removed while the game ran; made it again and wrote every value this "
               "session holds (" +
               std::to_string(values.size()) + ")");
}

int PreferenceStore::State::WriteUnsaved() {
  int rc = sqlite3_step(begin);
  sqlite3_reset(begin);
  if (rc != SQLITE_DONE) {
    lastError = ErrorText(sqlite3_extended_errcode(db));
    return rc;
  }
  rc = SQLITE_DONE;
  for (const auto& [key, v] : unsaved) {
    // A large value lives in a table of its own, out of the way of every key's search; a key
    // holds its value in exactly one of the two.
    const bool large = v && v->bytes.size() > kLargeValueBytes;
    wroteLarge = wroteLarge || large;
    for (sqlite3_stmt* s : {large ? remove : removeLarge, v ? (large ? setLarge : set) : remove}) {
      StatementUse use{s};
      BindKey(s, key);
      if (s == set || s == setLarge) BindValue(s, *v);
      if ((rc = sqlite3_step(s)) != SQLITE_DONE) break;
    }
    if (rc != SQLITE_DONE) break;
  }
  if (rc == SQLITE_DONE) {
    rc = sqlite3_step(commit);
    sqlite3_reset(commit);
  }
  if (rc == SQLITE_DONE) return SQLITE_OK;
  lastError = sqlite3_errmsg(db);
  if (!sqlite3_get_autocommit(db)) {
    sqlite3_step(rollback);
    sqlite3_reset(rollback);
  }
  return rc;
}

bool PreferenceStore::State::Commit(bool atExit) {
  if (depth > 0) return true;
  if (Vanished()) MakeAgain();
  if (unsaved.empty()) return true;
  if (!neverWrite.empty()) {
    NoteFailure(neverWrite);
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!atExit && now < retryAfter) return false; // still locked a moment ago: no wait now
  if (!EnsureWritable()) {
    NoteFailure(lastError);
    return false;
  }
  if (atExit) sqlite3_busy_timeout(db, kExitWaitMs);
  int rc = WriteUnsaved();
  if (rc != SQLITE_OK && !IsLocked(rc)) {
    // A small disk is often full of our own log: fold it into the file and try once more.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    rc = WriteUnsaved();
  }
  if (db && atExit) sqlite3_busy_timeout(db, kCommitWaitMs);
  if (rc != SQLITE_OK) {
    if (IsLocked(rc)) retryAfter = now + kLockedRetryAfter;
    if (NeedsReopen(rc)) Close();
    NoteFailure(lastError);
    return false;
  }
  unsaved.clear();
  // A large value made the log as large: folded into the file now, in the commit that already
  // paid for it, rather than by the next flush in some later frame.
  if (std::exchange(wroteLarge, false))
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  if (failing) Log::Info("Preference store " + path.string() + ": saved again, nothing is pending");
  failing = false;
  return true;
}

void PreferenceStore::State::NoteFailure(const std::string& why) {
  failing = true;
  if (failureLogged) return;
  failureLogged = true;
  Log::Error("Preference store " + where.string() + ": changes cannot be saved (" + why +
             "); they are kept in memory and written at a later commit");
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file, PrefsSync sync) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  State& s = *store->s_;
  s.sync = sync;
  s.where = file;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  // What stands at the path but cannot be a store file (a folder) is set aside before SQLite
  // sees it. An empty file is an empty store: a store killed while it was being made leaves
  // one, and it holds nothing to keep.
  const char* notAStore = nullptr;
  if (fs::exists(fs::symlink_status(file, ec)) && !fs::is_regular_file(file, ec))
    notAStore = fs::is_directory(file, ec) ? "a folder, not a store file" : "not a store file";
  if (notAStore && MoveAside(file, s.movedAside)) {
    Log::Warning("Preference store " + file.string() + " is " + notAStore + "; moved it to " +
                 s.movedAside.string() + " and started a fresh store");
    notAStore = nullptr;
  }

  int rc = notAStore ? SQLITE_CANTOPEN : s.Connect(file, Access::ReadWrite, true, kOpenWaitMs);
  if (rc == SQLITE_OK && (rc = s.LoadAll()) == SQLITE_OK) {
    s.path = file;
    s.RememberIdentity();
    return store;
  }
  std::string reason = notAStore               ? std::string(notAStore)
                       : OnReadOnlyMount(file) ? "its filesystem is mounted read-only"
                                               : s.ErrorText(rc);
  s.Close();
  s.values.clear();
  auto heldElsewhere = [&](const std::string& why) {
    // Neither read nor written past the other program's lock: what it holds now may be a
    // transaction it will roll back. The session runs on the defaults and never writes over
    // the file, which still holds the player's values once the other program lets go.
    s.neverWrite = "it was held by another program at start";
    s.failureLogged = true;
    ++s.notices;
    Log::Error("Preference store " + file.string() + " is held by another program (" + why +
               "); this session starts from the defaults and saves nothing over it");
    return std::move(store);
  };
  if (IsLocked(rc)) return heldElsewhere(reason);
  if (!notAStore && !fs::exists(file, ec)) {
    // Nothing to read and nothing can be made now (a full disk, a read-only folder): the
    // file is made at the first commit that can.
    s.path = file;
    Log::Error("Preference store " + file.string() + " cannot be created (" + reason +
               "); this session's values are kept in memory and saved once it can be");
    return store;
  }
  // Damaged, or merely unwritable? Reading it read-only tells.
  rc = notAStore ? SQLITE_CANTOPEN : s.OpenReadOnly(file);
  if (rc == SQLITE_OK) {
    s.path = file;
    Log::Warning("Preference store " + file.string() + " cannot be written (" + reason +
                 "); read its values read-only, changes are kept in memory until it can be");
    return store;
  }
  if (IsLocked(rc)) return heldElsewhere(s.lastError);
  if (!notAStore) reason = s.lastError;
  if (IsDamage(rc) && MoveAside(file, s.movedAside)) {
    Log::Warning("Preference store " + file.string() + " is damaged or unreadable (" + reason +
                 "); moved it to " + s.movedAside.string() + " and started a fresh store");
    s.path = file; // a fresh store: made now, or at the first commit that can
    if (s.Connect(file, Access::ReadWrite, true) == SQLITE_OK) {
      s.RememberIdentity();
    } else {
      s.Close();
    }
    return store;
  }
  // Never written into: what it holds was not read, and a write would replace it.
  s.neverWrite = "it could not be opened at start";
  s.failureLogged = true;
  Log::Error("Preference store " + file.string() + " cannot be opened (" + reason +
             "); this session's preferences will not be saved");
  return store;
}

PreferenceStore::PreferenceStore() : s_(std::make_unique<State>()) {}

PreferenceStore::~PreferenceStore() {
  State& s = *s_;
  s.Commit(/*atExit=*/true); // a last try for anything the disk refused before
  if (!s.unsaved.empty())
    Log::Error("Preference store " + s.where.string() + ": the game ends with " +
               std::to_string(s.unsaved.size()) + " changed values it could not save (" +
               (s.neverWrite.empty() ? s.lastError : s.neverWrite) + ")");
  s.Close();
}

bool PreferenceStore::HasKey(std::string_view key) {
  return s_->Find(key) != nullptr;
}

PrefKind PreferenceStore::KindOf(std::string_view key) {
  const Value* v = s_->Find(key);
  if (!v) return PrefKind::Absent;
  if (v->IsInt32() || v->IsWholeReal()) return PrefKind::Int;
  return v->type == Value::Type::Text ? PrefKind::Text : PrefKind::Other;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
  const Value* v = s_->Find(key);
  if (!v) return defaultValue;
  if (v->IsInt32()) return static_cast<int32_t>(v->i);
  if (v->type == Value::Type::Text) return IntegerFromText(v->bytes).value_or(defaultValue);
  if (v->IsWholeReal()) return static_cast<int32_t>(v->r);
  s_->KeepForeign(key);
  return defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
  s_->Write(key, Value::Int(value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  const Value* v = s_->Find(key);
  if (v && v->type == Value::Type::Text) return v->bytes;
  if (v && !v->IsReadable()) s_->KeepForeign(key);
  return std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  s_->Write(key, Value::Text(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (HasKey(key)) s_->Write(key, std::nullopt);
}

void PreferenceStore::Flush() {
  // Every commit is already durable; the checkpoint keeps the log short so that the next
  // start reads one compact file.
  State& s = *s_;
  if (s.depth > 0) {
    s.flushDeferred = true; // with the transaction's commit, so that it stays one commit
    return;
  }
  if (!s.Commit() || !s.db) return;
  if (sqlite3_exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) !=
          SQLITE_OK &&
      !std::exchange(s.checkpointWarned, true)) // the log keeps every commit meanwhile
    Log::Warning(std::string("Preference store: checkpoint failed: ") + sqlite3_errmsg(s.db));
}

void PreferenceStore::Transaction(const std::function<void()>& body) {
  State& s = *s_;
  const size_t mark = s.journal.size();
  ++s.depth;
  try {
    body();
  } catch (...) {
    --s.depth;
    s.UndoTo(mark);
    throw;
  }
  if (--s.depth > 0) return;
  s.journal.clear();
  s.Commit();
  if (std::exchange(s.flushDeferred, false)) Flush();
}

bool PreferenceStore::HasUnsavedChanges() {
  return s_->depth == 0 && !s_->unsaved.empty();
}

void PreferenceStore::CopyValue(std::string_view from, std::string_view to) {
  const Value* v = s_->Find(from);
  if (!v) return;
  const Value copy = *v;
  s_->Record(to, copy);
  s_->Commit();
}

bool PreferenceStore::SameValue(std::string_view a, std::string_view b) {
  const Value* va = s_->Find(a);
  const Value* vb = s_->Find(b);
  return va && vb ? *va == *vb : va == vb;
}

int PreferenceStore::NoticesRaised() {
  return s_->notices;
}

const fs::path& PreferenceStore::path() const {
  return s_->path;
}
const fs::path& PreferenceStore::movedAsidePath() const {
  return s_->movedAside;
}
bool PreferenceStore::writable() const {
  return s_->db != nullptr;
}

} // namespace engine
