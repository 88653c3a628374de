// The map of the day as a player meets it: the title's "Today's map" button, the day's country
// played without changing the stored choice, the result screen's daily line, counted first and
// practice after.

#include <gtest/gtest.h>

#include "data/SaveDataKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/DailyMap.h"
#include "game/MapPieceManager.h"
#include "tests/e2e/GameRun.h"
#include "ui/UITitle.h"
#include "ui/UiResult.h"

namespace Zavik::Test {
namespace {

class DailyRun : public GameRun {};

TEST_F(DailyRun, TodaysMapFromTheTitleCountsItsFirstGameAndCallsTheNextPractice) {
  Launch();
  WaitForFooter();
  ASSERT_TRUE(S().dailyButton);
  const DailyMap today = DailyMap::ForDay(DailyMap::TodayUtc());
  TapButton(S().dailyButton);
  ASSERT_GE(RunUntilState(States::Input, 120), 0);
  EXPECT_EQ(Piece()->StateSetting().Country, today.country);
  const int first = Piece()->StateSetting().StateID;
  LandAt(0);
  PushOff();
  WaitForFooter();
  engine::Text* line = S().uiResult->textDaily.get();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->gameObject().activeInHierarchy());
  EXPECT_NE(line->text().find("Today's map: " + std::to_string(Count())), std::string::npos)
      << line->text();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_DAILY_DAY, -1), int(today.day));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_COUNTRY))
      << "the day's country is not the player's choice";

  // Again from the result screen: the same first piece, and this time practice.
  TapButton(S().startButton);
  ASSERT_GE(RunUntilState(States::Input, 120), 0);
  EXPECT_EQ(Piece()->StateSetting().StateID, first);
  PushOff();
  WaitForFooter();
  EXPECT_EQ(line->text().rfind("Practice", 0), 0u) << line->text();
}

} // namespace
} // namespace Zavik::Test
