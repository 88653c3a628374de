// The sprite cache and files a page loads after its first frame: a picture still arriving is
// not remembered as missing, so it shows once it is there; a picture that is truly missing is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ProcessState.h"
#include "engine/platform/AssetFile.h"
#include "engine/render/AssetPaths.h"
#include "engine/ui/SpriteCache.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

class SpriteCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProcessState::ResetAll();
    fs::create_directories(root / "l10n");
    fs::create_directories(root / "later");
    std::ofstream(root / "l10n/en.json") << "{}";
    ASSERT_TRUE(AssetPaths::Init(root.string()));
  }
  void TearDown() override { ProcessState::ResetAll(); }
  void Arrive(const char* name) {
    fs::copy_file(ZAVIK_SOURCE_DIR "/assets/images/coin.png", root / name);
  }

  Zavik::TestSupport::TempFolder folder{"sprites"};
  fs::path root = folder.path();
};

TEST_F(SpriteCacheTest, APictureStillArrivingIsAskedForAgainOnceItIsThere) {
  SetAssetsArriving(AssetPaths::Resolve("later") + "/", true);
  EXPECT_EQ(SpriteCache::Get("later/coin.png"), nullptr);
  Arrive("later/coin.png");
  SetAssetsArriving(AssetPaths::Resolve("later"), false);
  SpritePtr shown = SpriteCache::Get("later/coin.png");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(SpriteCache::Get("later/coin.png"), shown) << "decoded once, then shared";
}

TEST_F(SpriteCacheTest, AMissingPictureOutsideTheArrivingFoldersIsRemembered) {
  SetAssetsArriving(AssetPaths::Resolve("later"), true);
  EXPECT_EQ(SpriteCache::Get("coin.png"), nullptr);
  Arrive("coin.png");
  EXPECT_EQ(SpriteCache::Get("coin.png"), nullptr) << "a missing shipped file stays missing";
  // A folder that only starts with the arriving one's name is not inside it.
  EXPECT_FALSE(AssetArriving(AssetPaths::Resolve("later-not") + "/x.png"));
  EXPECT_TRUE(AssetArriving(AssetPaths::Resolve("later") + "/x.png"));
}

} // namespace
