#pragma once
// SmallMount: a tmpfs of a given size on a fresh folder under the system's
// temporary folder, for tests of a full or read-only disk. Mounting needs
// root (or a user namespace); where it is not permitted, mounted() is false
// and error() says why, so the test can skip. Each mount has its own folder
// (tag, process id, count), so parallel tests never share one; it is detached
// and its folder removed when the object goes.

#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace Zavik::TestSupport {

class SmallMount {
public:
  /// Mounts a tmpfs of `size` ("64k", "1m") on "<temp>/zavik-<tag>-mnt-<pid>-<n>".
  explicit SmallMount(std::string_view tag, std::string size = "64k") : size_(std::move(size)) {
    static std::atomic<int> n{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zavik-" + std::string(tag) + "-mnt-" + std::to_string(::getpid()) + "-" +
             std::to_string(n++));
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, Options().c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
    }
  }
  ~SmallMount() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  /// Remounts read-only (true) or read-write (false); files open for writing make it fail.
  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, Options().c_str()) == 0;
  }

private:
  std::string Options() const { return "size=" + size_ + ",mode=0755"; }

  std::string size_;
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string error_;
};

} // namespace Zavik::TestSupport
