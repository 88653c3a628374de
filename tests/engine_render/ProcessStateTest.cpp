#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProcessState.h"
#include "engine/render/AssetPaths.h"

using namespace engine;

namespace {

TEST(ProcessState, ResetAllForgetsTheChosenAssetsFolder) {
  const std::string fonts = ZAVIK_SOURCE_DIR "/assets/fonts";
  ASSERT_TRUE(AssetPaths::Init(fonts));
  EXPECT_EQ(AssetPaths::Root(), fonts);
  ProcessState::ResetAll();
  EXPECT_NE(AssetPaths::Root(), fonts) << "searched again, as on a fresh start";
}

} // namespace
