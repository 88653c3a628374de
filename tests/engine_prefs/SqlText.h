#pragma once
// The tests' own look into a store file, past the store under test: SQL run on a connection
// the test holds, its rows as text.

#include <sqlite3.h>

#include <string>

namespace Zavik::Test {

/// Runs `sql` on `db`; the text of each row's columns, concatenated ("NULL" for a null), or
/// "error: <message>".
inline std::string SqlText(sqlite3* db, const std::string& sql) {
  std::string out;
  char* err = nullptr;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* o, int n, char** v, char**) {
        for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += (v[i] ? v[i] : "NULL");
        return 0;
      },
      &out, &err);
  if (err) out = std::string("error: ") + err;
  sqlite3_free(err);
  return out;
}

} // namespace Zavik::Test
