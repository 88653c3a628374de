// MyLog: the line form, the log switch, and macro calls that vanish without the symbol.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "common/MyLog.h"

using Zavik::Common::MyLog;

TEST(MyLog, LinesAreTaggedAndOnlyInformationFollowsTheSwitch) {
  LogCapture log;
  ASSERT_TRUE(MyLog::IsLogEnabled()); // on from start-up
  MyLog::Log("Piece", "spawned {0} at {1}, {0} again", std::string("Ohio"), 3);
  MyLog::SetLogEnabled(false);
  MyLog::Log("Piece", "hidden");
  MyLog::LogWarning("Piece", "warned");
  MyLog::LogError("Piece", "failed");
  MyLog::SetLogEnabled(true);
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].second, "#Piece# spawned Ohio at 3, Ohio again");
  EXPECT_EQ(log.lines[1].first, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines[1].second, "#Piece# warned");
  EXPECT_EQ(log.lines[2].first, engine::LogLevel::Error);
}

TEST(MyLog, MacroCallsVanishWithTheirArgumentsWithoutTheSymbol) {
  LogCapture log;
  int evaluated = 0;
  // Used only by macro calls that compile to nothing without the symbol.
  [[maybe_unused]] auto arg = [&] { return ++evaluated; };
  MYLOG_LOG("T", "{0}", arg());
  MYLOG_WARNING("T", std::to_string(arg()));
  MYLOG_ERROR("T", std::to_string(arg()));
  EXPECT_EQ(evaluated, 0);
  EXPECT_TRUE(log.lines.empty());
}
