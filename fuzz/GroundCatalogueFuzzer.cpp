// The grounds catalogue (Zavik::GroundCatalogue::Load) from any grounds.json.
// The loader reads a folder, so each input is written to grounds.json in a
// private temporary folder first. Promises checked: no exception escapes, a
// rejected file says why, an accepted one has at least one ground, each with
// a finite positive size, finite non-negative friction and bounciness, and
// every colour channel within 0..1.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "game/GroundCatalogue.h"

namespace {

/// A folder of this process, removed at exit.
const std::string& Folder() {
  static const struct Dir {
    std::string path;
    Dir() {
      std::error_code ec;
      std::filesystem::path base = std::filesystem::exists("/dev/shm", ec)
                                       ? std::filesystem::path("/dev/shm")
                                       : std::filesystem::temp_directory_path();
      path = (base / ("zavik-fuzz-grounds-" + std::to_string(getpid()))).string();
      std::filesystem::create_directories(path);
    }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } dir;
  return dir.path;
}

bool InUnitRange(const engine::Color& c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (!(v >= 0 && v <= 1)) return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string& dir = Folder();
  {
    FILE* f = std::fopen((dir + "/grounds.json").c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    std::fclose(f);
  }
  std::string error;
  const auto grounds = Zavik::GroundCatalogue::Load(dir, &error);
  if (!grounds) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!grounds->empty());
  for (const auto& g : *grounds) {
    for (float v : {g.width, g.height, g.depth}) FUZZ_CHECK(std::isfinite(v) && v > 0);
    for (float v : {g.friction, g.restitution}) FUZZ_CHECK(std::isfinite(v) && v >= 0);
    FUZZ_CHECK(InUnitRange(g.colorTop));
    FUZZ_CHECK(InUnitRange(g.colorSide));
    FUZZ_CHECK(InUnitRange(g.colorEdge));
  }
  return 0;
}
