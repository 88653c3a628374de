#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/AssetPaths.h"
#include "tests/support/TempFolder.h"

using engine::AssetPaths;
using Zavik::TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Warnings logged while `run` runs.
std::vector<std::string> WarningsOf(const std::function<void()>& run) {
  std::vector<std::string> lines;
  engine::Log::SetListener([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) lines.emplace_back(line);
  });
  run();
  engine::Log::SetListener({});
  return lines;
}

} // namespace

// A folder given as the assets folder is taken when its marker file reads, and only then: a
// folder without it, one where the marker is a folder, and a missing folder are passed over
// with a warning, and the search goes on to the usual places.
TEST(AssetPaths, AnExplicitFolderIsTakenWhenItsMarkerFileReads) {
  const fs::path marker{std::string(AssetPaths::kMarkerFile)};
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    bool taken;
  } cases[] = {
      {"the marker file alone", [&](const fs::path& d) { WriteFile(d / marker, "{}"); }, true},
      {"an empty marker file", [&](const fs::path& d) { WriteFile(d / marker, ""); }, true},
      {"an empty folder", [](const fs::path&) {}, false},
      {"other assets but no marker",
       [](const fs::path& d) {
         WriteFile(d / "grounds.json", "{}");
         WriteFile(d / "l10n" / "ja.json", "{}");
       },
       false},
      {"a folder named like the marker",
       [&](const fs::path& d) { fs::create_directories(d / marker); }, false},
      {"no folder at all", [](const fs::path& d) { fs::remove_all(d); }, false},
  };
  for (const auto& c : cases) {
    TempFolder dir("assetsroot");
    c.make(dir.path());
    const std::string folder = fs::weakly_canonical(dir.path()).string();
    bool found = false;
    const std::vector<std::string> warnings = WarningsOf([&] { found = AssetPaths::Init(folder); });
    if (c.taken) {
      EXPECT_TRUE(found) << c.what;
      EXPECT_EQ(AssetPaths::Root(), folder) << c.what;
      EXPECT_TRUE(warnings.empty()) << c.what;
    } else {
      EXPECT_NE(AssetPaths::Root(), folder) << c.what;
      ASSERT_EQ(warnings.size(), 1u) << c.what;
      EXPECT_EQ(warnings[0], "assets folder " + folder + " does not exist; searching elsewhere");
    }
  }
}

// Exists answers for files that read, relative to the chosen folder; a folder is not one.
TEST(AssetPaths, ExistsAnswersForReadableFilesOnly) {
  ASSERT_TRUE(AssetPaths::Init(ZAVIK_SOURCE_DIR "/assets"));
  const struct {
    const char* relative;
    bool exists;
  } cases[] = {
      {"l10n/en.json", true},
      {"fonts/charset.txt", true},
      {"l10n", false},
      {"l10n/xx.json", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetPaths::Exists(c.relative), c.exists) << c.relative;
}
