// zavik_store_holder: another program holding the game's store, for the end-to-end tests.
//
//   zavik_store_holder FILE wal|spill
//
// Opens FILE, begins an exclusive transaction that deletes "coin", "OwnItm" and "Zukan", prints
// "held" and waits for a line on stdin; then rolls the transaction back, prints "released" and
// exits. "wal" keeps the store's write-ahead log (the deletions stay in the log, uncommitted);
// "spill" switches the file to a rollback journal and fills the cache until the deletions are
// written into the main file itself, as a program with a small cache does mid-transaction.

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  std::fprintf(stderr, "zavik_store_holder: %s: %s\n", sql, err ? err : "?");
  sqlite3_free(err);
  return false;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "wal") != 0 && std::strcmp(argv[2], "spill") != 0)) {
    std::fprintf(stderr, "usage: zavik_store_holder FILE wal|spill\n");
    return 2;
  }
  const bool spill = std::strcmp(argv[2], "spill") == 0;
  sqlite3* db = nullptr;
  if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
  sqlite3_busy_timeout(db, 5000);
  if (spill && !(Exec(db, "PRAGMA journal_mode=DELETE") && Exec(db, "PRAGMA cache_size=2")))
    return 1;
  if (!Exec(db, "BEGIN EXCLUSIVE") ||
      !Exec(db, "DELETE FROM prefs WHERE key IN ('coin', 'OwnItm', 'Zukan')"))
    return 1;
  if (spill && !(Exec(db, "CREATE TABLE filler(x)") &&
                 Exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < 300) INSERT INTO filler SELECT randomblob(3000) FROM n")))
    return 1;
  std::printf("held\n");
  std::fflush(stdout);
  char line[64];
  if (!std::fgets(line, sizeof line, stdin)) {
  }
  Exec(db, "ROLLBACK");
  if (spill) Exec(db, "PRAGMA journal_mode=WAL");
  sqlite3_close(db);
  std::printf("released\n");
  std::fflush(stdout);
  return 0;
}
