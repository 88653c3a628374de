// The same macros in a translation unit that defines the symbol: the calls are compiled.

#define YOUR_PROJECT_NAME_NEVER_DEFINED_SYMBOL
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "common/MyLog.h"

TEST(MyLog, MacroCallsWriteWhenTheSymbolIsDefined) {
  LogCapture log;
  MYLOG_LOG("T", "n={0}", 4);
  MYLOG_WARNING("T", "w");
  MYLOG_ERROR("T", "e");
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].second, "#T# n=4");
}
