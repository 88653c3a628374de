#pragma once
// FailingDisk: SQLite's default file system wrapped so that a test can make
// every write fail as a full disk does (SQLITE_FULL), and let writes through
// again. Reads, syncs, truncations and the shared-memory index are untouched,
// so the store sees exactly what a disk that ran out of space shows it.

#include <sqlite3.h>

#include <cstring>

namespace prefstest {

class FailingDisk {
public:
  /// Installs the wrapper as SQLite's default file system (once per process); writes pass.
  FailingDisk() {
    static const bool installed = Install();
    (void)installed;
    Failing() = false;
  }
  ~FailingDisk() { Failing() = false; }
  /// Every write from now on fails (true) or passes (false).
  void SetFull(bool full) { Failing() = full; }
  /// Writes refused so far in this process.
  static int& Refused() {
    static int n = 0;
    return n;
  }

private:
  struct File {
    sqlite3_file base;  // its pMethods point at Methods()
    sqlite3_file* real; // the wrapped file, in the memory right after this struct
  };

  static bool& Failing() {
    static bool failing = false;
    return failing;
  }
  static sqlite3_vfs*& Real() {
    static sqlite3_vfs* real = nullptr;
    return real;
  }
  static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static bool Install() {
    Real() = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs;
    std::memcpy(&vfs, Real(), sizeof vfs);
    vfs.zName = "failing-disk";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
    vfs.xOpen = Open;
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
  }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = Real()->xOpen(Real(), name, file->real, flags, out);
    file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? Methods() : nullptr;
    return rc;
  }

  static const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods m = {
        3,
        [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
          return R(f)->pMethods->xRead(R(f), p, n, o);
        },
        [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
          if (Failing()) {
            ++Refused();
            return SQLITE_FULL;
          }
          return R(f)->pMethods->xWrite(R(f), p, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
        [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) {
          return R(f)->pMethods->xFileControl(R(f), op, arg);
        },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        [](sqlite3_file* f, int pg, int sz, int extend, void volatile** out) {
          return R(f)->pMethods->xShmMap(R(f), pg, sz, extend, out);
        },
        [](sqlite3_file* f, int off, int n, int flags) {
          return R(f)->pMethods->xShmLock(R(f), off, n, flags);
        },
        [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); },
        // No memory-mapped reads: every page goes through xRead.
        [](sqlite3_file*, sqlite3_int64, int, void** out) {
          *out = nullptr;
          return SQLITE_OK;
        },
        [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
    };
    return &m;
  }
};

} // namespace prefstest
