// The log file is rotated at Log::kRotateBytes, keeping one previous file and every line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty directory named after the process and raises the console level to
// Error, so the thousands of Info lines go to the file alone.
struct LogRotation : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("zavik-log-" + std::to_string(::getpid()));
  fs::path file = dir / "zavik.log";
  fs::path previous = dir / "zavik.log.1";
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  }
  void TearDown() override {
    // The log is process-wide, so it is closed before its directory goes and does not stay open on
    // a deleted file for the next test.
    engine::Log::CloseFile();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    fs::remove_all(dir);
  }
  static int Lines(const fs::path& p) {
    std::ifstream in(p);
    return static_cast<int>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
  }
};

} // namespace

TEST_F(LogRotation, AFullFileBecomesThePreviousOneAndNoLineIsLost) {
  const std::string line(999, 'x'); // 1 KB with its prefix and newline
  const int total = 2600;           // about 2.6 rotations' worth
  ASSERT_TRUE(engine::Log::OpenFile(file.string()));
  for (int i = 0; i < total; ++i) engine::Log::Info(line);
  engine::Log::CloseFile();

  EXPECT_LT(fs::file_size(file), uintmax_t(engine::Log::kRotateBytes));
  EXPECT_GE(fs::file_size(previous), uintmax_t(engine::Log::kRotateBytes));
  // A file is rotated once a line has taken it past the limit, so it may exceed the limit by about
  // one line, here 1 KB.
  EXPECT_LT(fs::file_size(previous), uintmax_t(engine::Log::kRotateBytes + 1100));
  // Two rotations happened: the oldest lines are gone, the last two files' lines are all there.
  const int perFile = Lines(previous);
  // Equal lines fill each rotated file with the same number. Were perFile 1000, the 2600 lines
  // would leave 600 here.
  EXPECT_EQ(Lines(file), total - 2 * perFile);
  EXPECT_FALSE(fs::exists(dir / "zavik.log.2"));
}

TEST_F(LogRotation, AFileAlreadyOverTheLimitIsRotatedWhenOpened) {
  // The temporary stream closes at the end of the statement, so the whole file is on disk before
  // OpenFile looks at its size. The newline is the extra byte checked below.
  std::ofstream(file) << std::string(engine::Log::kRotateBytes, 'o') << "\n";
  ASSERT_TRUE(engine::Log::OpenFile(file.string()));
  engine::Log::Warning("fresh");
  engine::Log::CloseFile();
  EXPECT_EQ(fs::file_size(previous), uintmax_t(engine::Log::kRotateBytes + 1));
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "[warning] fresh");
}
