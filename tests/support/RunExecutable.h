#pragma once
// Runs the built zavik executable the way a player's shell would, for the
// end-to-end tests of its command line: stdout captured, stderr discarded.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Zavik::TestSupport {

/// What a run of the executable left: its exit status (-1 when it did not exit) and stdout.
struct ExecutableRun {
  int status = -1;
  std::string out;
};

/// build/zavik beside build/tests/<test executable>.
inline std::filesystem::path ZavikExecutable() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "zavik";
}

/// Runs zavik with `args`, with `env` (assignments such as "A=1 B=2") before it.
inline ExecutableRun RunZavik(const std::string& args, const std::string& env = "") {
  const std::string cmd = env + " " + ZavikExecutable().string() + " " + args + " 2>/dev/null";
  ExecutableRun r;
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

} // namespace Zavik::TestSupport
