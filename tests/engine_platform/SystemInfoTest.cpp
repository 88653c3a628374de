#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// The data folder follows XDG_DATA_HOME when it is an absolute path; an empty or relative
// value counts as unset, so the folder is under $HOME/.local/share, never at the root.
TEST(SystemInfo, UserDataFolderTakesOnlyAnAbsoluteXdgDataHome) {
  const char* home = std::getenv("HOME");
  const std::string oldHome = home ? home : "";
  setenv("HOME", "/tmp/zavik-systeminfo-home", 1);
  struct Case {
    const char* xdg;
    std::string expected;
  } cases[] = {
      {"/tmp/zavik-systeminfo-xdg", "/tmp/zavik-systeminfo-xdg/org/app/"},
      {"", "/tmp/zavik-systeminfo-home/.local/share/org/app/"},
      {"relative", "/tmp/zavik-systeminfo-home/.local/share/org/app/"},
  };
  for (const Case& c : cases) {
    setenv("XDG_DATA_HOME", c.xdg, 1);
    EXPECT_EQ(engine::SystemInfo::UserDataFolder("org", "app").value_or("none"), c.expected)
        << "XDG_DATA_HOME=\"" << c.xdg << "\"";
  }
  unsetenv("XDG_DATA_HOME");
  if (home) setenv("HOME", oldHome.c_str(), 1);
}
#endif

} // namespace
