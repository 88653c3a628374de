#pragma once
// TempFolder: a fresh, empty folder under the system's temporary folder for
// one harness's files (a data folder, a preference store). Its name carries a
// tag, the process id and a count, so parallel runs and several folders of one
// run never meet; it is removed with everything in it when the object goes.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace Zavik::TestSupport {

class TempFolder {
public:
  /// Creates "<temp>/zavik-<tag>-<pid>-<n>", emptied if it was left by an earlier run.
  explicit TempFolder(std::string_view tag) : path_(NewPath(tag)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored; // a folder already gone is fine
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TempFolder& operator=(TempFolder&&) = delete;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

private:
  static std::filesystem::path NewPath(std::string_view tag) {
    static std::atomic<int> n{0};
    return std::filesystem::temp_directory_path() /
           ("zavik-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(n++));
  }

  std::filesystem::path path_;
};

} // namespace Zavik::TestSupport
