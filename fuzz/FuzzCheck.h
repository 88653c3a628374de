#pragma once
// What every fuzz target shares: the entry point libFuzzer (or the corpus
// replay) calls, a check that turns a broken promise into a finding, and a
// quiet log, since damaged input is expected to be reported by the code under
// test and thousands of warnings a second only slow the search down.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

/// Aborts (a finding, with libFuzzer's input saved) when `cond` is false.
#define FUZZ_CHECK(cond)                                                                           \
  do {                                                                                             \
    if (!(cond)) {                                                                                 \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond);                \
      std::abort();                                                                                \
    }                                                                                              \
  } while (0)

namespace fuzz {

/// Silences warnings on the console once per process (errors still show).
inline void QuietLog() {
  static const bool once = [] {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    return true;
  }();
  (void)once;
}

/// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
