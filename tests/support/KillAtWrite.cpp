// KillAtWrite: a library preloaded into the game (LD_PRELOAD) for the write-point sweep. It
// counts every write (pwrite, pwrite64) and every sync (fsync, fdatasync) made to the
// preference store's files and kills the process with SIGKILL just before the one numbered
// ZAVIK_KILL_AT: the files are left exactly as a process killed at that moment leaves them.
// With ZAVIK_KILL_AT unset or 0 it kills nothing; the count reached is written at exit to
// ZAVIK_KILL_COUNT_FILE when that is set.

#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long g_points = 0;

long KillAt() {
  static const long at = [] {
    const char* v = std::getenv("ZAVIK_KILL_AT");
    return v ? std::atol(v) : 0L;
  }();
  return at;
}

/// True when `fd` is one of the store's files (prefs.db and its log and index).
bool IsStoreFile(int fd) {
  char link[64];
  char target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = 0;
  return std::strstr(target, "/prefs.db") != nullptr;
}

void Point(int fd) {
  if (!IsStoreFile(fd)) return;
  if (++g_points == KillAt()) ::raise(SIGKILL);
}

template <class F> F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

struct CountAtExit {
  ~CountAtExit() {
    const char* path = std::getenv("ZAVIK_KILL_COUNT_FILE");
    if (!path) return;
    if (std::FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "%ld\n", g_points);
      std::fclose(f);
    }
  }
} g_countAtExit;

} // namespace

extern "C" {

ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  Point(fd);
  return real(fd, buf, n, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t offset) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  Point(fd);
  return real(fd, buf, n, offset);
}

int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  Point(fd);
  return real(fd);
}

int fdatasync(int fd) {
  static auto real = Real<int (*)(int)>("fdatasync");
  Point(fd);
  return real(fd);
}

} // extern "C"
