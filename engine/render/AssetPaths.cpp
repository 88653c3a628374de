#include "engine/render/AssetPaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/SystemInfo.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string gRoot;
bool gInit = false;
const bool kRegistered = ProcessState::Register("render.AssetPaths", [] {
  gRoot.clear();
  gInit = false;
});

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
} // namespace

std::string AssetPaths::ExecutableDir() {
  return SystemInfo::ExecutableFolder();
}

bool AssetPaths::Init(std::string_view overrideDir) {
  gInit = true;
  std::vector<fs::path> candidates;
  if (!overrideDir.empty()) candidates.emplace_back(std::string(overrideDir));
  std::string exe = ExecutableDir();
  if (!exe.empty()) {
    fs::path e(exe);
    candidates.push_back(e / "assets");
    // <prefix>/bin/zavik → <prefix>/share/zavik/assets
    candidates.push_back(e / ".." / "share" / "zavik" / "assets");
  }
  candidates.emplace_back("assets");
  for (const auto& c : candidates) {
    if (!IsDir(c)) {
      if (!overrideDir.empty() && c == fs::path(std::string(overrideDir)))
        Log::Warning("assets folder " + c.string() + " does not exist; searching elsewhere");
      continue;
    }
    std::error_code ec;
    fs::path abs = fs::weakly_canonical(fs::absolute(c, ec), ec);
    gRoot = (ec ? c : abs).string();
    return true;
  }
  Log::Error("no assets folder found (tried --assets, beside the executable, the install prefix)");
  gRoot = "assets";
  return false;
}

const std::string& AssetPaths::Root() {
  if (!gInit) Init();
  return gRoot;
}

std::string AssetPaths::Resolve(std::string_view relative) {
  return (fs::path(Root()) / fs::path(std::string(relative))).string();
}

bool AssetPaths::Exists(std::string_view relative) {
  std::error_code ec;
  return fs::exists(Resolve(relative), ec);
}

} // namespace engine
