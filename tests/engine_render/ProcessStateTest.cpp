#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/render/AssetPaths.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

TEST(ProcessState, ResetAllForgetsTheChosenAssetsFolder) {
  // A folder that only an explicit choice finds: one holding nothing but the marker file.
  Zavik::TestSupport::TempFolder dir("assetsroot");
  std::filesystem::create_directories(dir.path() / "l10n");
  std::ofstream(dir.path() / std::string(AssetPaths::kMarkerFile)) << "{}";
  const std::string chosen = std::filesystem::weakly_canonical(dir.path()).string();
  ASSERT_TRUE(AssetPaths::Init(chosen));
  EXPECT_EQ(AssetPaths::Root(), chosen);
  ProcessState::ResetAll();
  EXPECT_NE(AssetPaths::Root(), chosen) << "searched again, as on a fresh start";
}

} // namespace
