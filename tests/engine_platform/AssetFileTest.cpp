#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/AssetFile.h"
#include "tests/support/TempFolder.h"

using engine::AssetFileExists;
using engine::ReadAssetFile;
using Zavik::TestSupport::TempFolder;

namespace {

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

// Contents come back byte for byte, whatever they hold and however long they are (several
// read chunks included).
TEST(AssetFile, ReadsContentsExactly) {
  TempFolder dir("assetfile");
  const std::string cases[] = {
      std::string(),                                         // empty: present, not missing
      std::string("{\"a\": 1}\n"),                           // text
      std::string("\0\xff\r\n\x1a tail", 10),                // NUL, high bytes, CR LF, Ctrl-Z
      std::string(200 * 1024 + 7, 'x') + std::string("end"), // spans several chunks
  };
  int i = 0;
  for (const std::string& bytes : cases) {
    auto path = dir.path() / ("f" + std::to_string(i++));
    WriteFile(path, bytes);
    auto got = ReadAssetFile(path.string());
    ASSERT_TRUE(got.has_value()) << path;
    EXPECT_EQ(*got, bytes) << path;
  }
}

TEST(AssetFile, MissingFileOrFolderGivesNothing) {
  TempFolder dir("assetfile");
  EXPECT_FALSE(ReadAssetFile((dir.path() / "absent.json").string()).has_value());
  EXPECT_FALSE(ReadAssetFile(dir.string()).has_value());
}

// The existence probe answers exactly as a read would: an empty file is there; a missing file, a
// folder and a path through a file are not.
TEST(AssetFile, ExistsAgreesWithWhatReads) {
  TempFolder dir("assetfile");
  WriteFile(dir.path() / "empty", "");
  WriteFile(dir.path() / "text.json", "{}");
  std::filesystem::create_directories(dir.path() / "folder.json");
  const struct {
    const char* relative;
    bool exists;
  } cases[] = {
      {"empty", true},        {"text.json", true},    {"absent.json", false},
      {"folder.json", false}, {"text.json/x", false}, {"", false},
  };
  for (const auto& c : cases) {
    const std::string path = (dir.path() / c.relative).string();
    EXPECT_EQ(AssetFileExists(path), c.exists) << path;
    EXPECT_EQ(ReadAssetFile(path).has_value(), c.exists) << path;
  }
}
