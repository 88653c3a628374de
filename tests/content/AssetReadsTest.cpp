#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/CountryAsset.h"
#include "game/GroundCatalogue.h"
#include "tests/support/TempFolder.h"

using Zavik::TestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

enum class InPlace { Nothing, Folder };

} // namespace

// The country and ground loaders read through the engine's file interface: a file that is not
// there and a folder in its place both come back as a file that cannot be opened, never as
// a parse error of nothing.
TEST(AssetReads, CountryAndGroundFilesThatAreMissingOrFoldersCannotBeOpened) {
  for (InPlace setup : {InPlace::Nothing, InPlace::Folder}) {
    TempFolder root("assetreads");
    const fs::path country = root.path() / "countries" / "Japan.json";
    const fs::path grounds = root.path() / "grounds.json";
    if (setup == InPlace::Folder) {
      fs::create_directories(country);
      fs::create_directories(grounds);
    }
    const char* what = setup == InPlace::Folder ? "folder" : "missing";

    std::string error;
    EXPECT_FALSE(Zavik::LoadCountryAsset(country.string(), &error)) << what;
    EXPECT_EQ(error, "cannot open " + country.string()) << what;

    error.clear();
    EXPECT_FALSE(Zavik::GroundCatalogue::Load(root.string(), &error)) << what;
    EXPECT_EQ(error, grounds.string() + ": cannot be opened") << what;
  }
}
