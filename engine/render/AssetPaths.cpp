#include "engine/render/AssetPaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/AssetFile.h"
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

std::string Join(const std::string& folder, std::string_view relative) {
  return (fs::path(folder) / fs::path(std::string(relative))).string();
}

bool HoldsAssets(const std::string& folder) {
  return AssetFileExists(Join(folder, AssetPaths::kMarkerFile));
}

// The root as later reads use it. On the desktop and the web it is made absolute, so that a
// change of working folder cannot move it; on Android a relative path is what names the
// package's assets, and there is no folder on disk to anchor it to.
std::string Anchored(const std::string& folder) {
#ifdef __ANDROID__
  return folder;
#else
  std::error_code ec;
  fs::path abs = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  return ec ? folder : abs.string();
#endif
}
} // namespace

std::string AssetPaths::ExecutableDir() {
  return SystemInfo::ExecutableFolder();
}

bool AssetPaths::Init(std::string_view overrideDir) {
  gInit = true;
  std::vector<std::string> candidates;
  if (!overrideDir.empty()) candidates.emplace_back(overrideDir);
  std::string exe = ExecutableDir(); // none on Android: the package holds the assets
  if (!exe.empty()) {
    fs::path e(exe);
    candidates.push_back((e / "assets").string());
    // <prefix>/bin/zavik → <prefix>/share/zavik/assets
    candidates.push_back((e / ".." / "share" / "zavik" / "assets").string());
  }
  candidates.emplace_back("assets");
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!HoldsAssets(candidates[i])) {
      if (i == 0 && !overrideDir.empty())
        Log::Warning("assets folder " + candidates[i] + " does not exist; searching elsewhere");
      continue;
    }
    gRoot = Anchored(candidates[i]);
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
  return Join(Root(), relative);
}

bool AssetPaths::Exists(std::string_view relative) {
  return AssetFileExists(Resolve(relative));
}

} // namespace engine
