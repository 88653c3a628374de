/*
 * Checks the daily map from its date arithmetic up to a played game. A date becomes a day number,
 * and the day number determines a seed, a country and a repeatable sequence of draws. The first
 * tests use these as plain functions, while the fixture tests launch the game first, because they
 * read stored results and drive the managers. There the piece manager is given a day's map, its
 * pieces are compared with the same draws made separately, and the score manager reports the
 * outcome at game over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/SaveDataKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/DailyMap.h"
#include "game/MapPieceManager.h"
#include "game/ScoreManager.h"
#include "tests/game/GameFixture.h"

namespace Zavik::Test {
namespace {

TEST(DailyMap, DatesAreDayNumbersAndBack) {
  EXPECT_EQ(DailyMap::DayNumber(1970, 1, 1), 0);
  // Days before 1970 count downwards from zero, so the conversion has to hold for negative numbers
  // too.
  EXPECT_EQ(DailyMap::DayNumber(1969, 12, 31), -1);
  EXPECT_EQ(DailyMap::DayNumber(2000, 3, 1), 11017);
  EXPECT_EQ(DailyMap::DayNumber(2027, 1, 15), 20833);
  // Weekly steps from late 1967 to mid 2079 pass through both signs, many month ends and leap
  // years.
  for (int64_t d = -800; d < 40000; d += 7) {
    const auto back = DailyMap::ParseDate(DailyMap::DateText(d));
    ASSERT_TRUE(back) << d;
    EXPECT_EQ(*back, d);
  }
  // Parsing is strict about both form and calendar: 29 February fails in 2027, 30 February fails
  // even in a leap year, and missing zeros, other separators or trailing characters are refused.
  for (const char* bad : {"2027-02-29", "2024-02-30", "2027-13-01", "2027-00-10", "2027-1-15",
                          "2027/01/15", "20270115", "", "2027-01-15x", "abcd-ef-gh"})
    EXPECT_EQ(DailyMap::ParseDate(bad), std::nullopt) << bad;
  EXPECT_EQ(DailyMap::ParseDate("2024-02-29"), DailyMap::DayNumber(2024, 2, 29));
}

// The day's map is integer arithmetic only, so every build (native, browser) gives these same
// values; they were also computed independently with 64-bit integers in JavaScript.
TEST(DailyMap, ADateGivesTheSameCountryAndSequenceOnEveryPlatform) {
  const DailyMap m = DailyMap::ForDay(*DailyMap::ParseDate("2027-01-15"));
  // These values are pinned. Any change to the seeding or drawing arithmetic gives a date another
  // map, and builds with and without the change would then disagree about the same day.
  EXPECT_EQ(m.seed, 5849309563706660740ull);
  EXPECT_EQ(m.country, Constants::Country::Canada);
  DailyMap::Draw draw = m.Draws();
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(draw.Next(13));
  EXPECT_EQ(first, (std::vector<int>{2, 3, 7, 5, 8, 2, 5, 9, 8, 6}));
  // Two sequences of one day are the same; the next day's differs.
  DailyMap::Draw again = m.Draws(), next = DailyMap::ForDay(m.day + 1).Draws();
  std::vector<int> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(again.Next(13)), b.push_back(next.Next(13));
  EXPECT_EQ(a, first);
  EXPECT_NE(b, first);
  // A bound of zero has no valid index, so the draw answers 0 instead of dividing by it.
  EXPECT_EQ(DailyMap::Draw(1).Next(0), 0);
}

TEST(DailyMap, EveryCountryComesUpOverAYear) {
  std::vector<int> seen(Constants::kCountryCount, 0);
  // Day 20819 is 1 January 2027, so the loop covers exactly that calendar year.
  for (int64_t d = 20819; d < 20819 + 365; ++d) ++seen[int(DailyMap::ForDay(d).country)];
  for (int c = 0; c < Constants::kCountryCount; ++c) EXPECT_GT(seen[c], 10) << c;
}

TEST_F(GameFixture, TheDaysFirstGameCountsLaterOnesArePracticeAndTheBestIsKept) {
  Launch();
  // A day without a record reads as not counted, which is how the first game of a day is
  // recognised.
  EXPECT_FALSE(DailyMap::Stored(100).counted);
  auto o = DailyMap::RecordGame(100, 7);
  EXPECT_TRUE(o.counted);
  EXPECT_EQ(o.dayResult, 7);
  EXPECT_EQ(o.best, 7);
  o = DailyMap::RecordGame(100, 12); // practice: neither the day's result nor the best move
  EXPECT_FALSE(o.counted);
  EXPECT_EQ(o.dayResult, 7);
  EXPECT_EQ(o.best, 7);
  // A new day counts even when its result is lower: the day's result becomes 4 while the best
  // stays 7. The 9 on day 102 then raises the best.
  o = DailyMap::RecordGame(101, 4);
  EXPECT_TRUE(o.counted);
  EXPECT_EQ(o.dayResult, 4);
  EXPECT_EQ(o.best, 7);
  o = DailyMap::RecordGame(102, 9);
  EXPECT_EQ(o.best, 9);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveDataKeys::KEY_DAILY_DAY, 0), 102);
}

TEST_F(GameFixture, ADailyGameDrawsTheDaysSequenceInItsCountryAndLeavesTheChoiceStored) {
  Launch();
  MapPieceManager* pieces = w.mapPieceManager;
  const DailyMap m = DailyMap::ForDay(*DailyMap::ParseDate("2027-01-15"));
  pieces->StartDaily(m);
  ASSERT_EQ(pieces->CurrentCountrySetting().Value()->Country, Constants::Country::Canada);
  const auto& regions = pieces->CurrentCountrySetting().Value()->StateSettingList;
  // A separate copy of the day's sequence, advanced once for each piece the game hands out. One
  // extra or skipped draw on either side would put the two out of step.
  DailyMap::Draw expect = m.Draws();
  StartToInput();
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->StateSetting().StateID,
              regions[size_t(expect.Next(int(regions.size())))].StateID)
        << i;
    // Back in the input state, the next piece has been drawn and is held, ready for the comparison
    // at the top of the loop.
    DropAndLand();
    ASSERT_TRUE(RunUntil([&] { return State() == int(States::Input); }, 120));
  }
  EXPECT_EQ(Current()->StateSetting().StateID,
            regions[size_t(expect.Next(int(regions.size())))].StateID);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveDataKeys::KEY_COUNTRY))
      << "the day's country is not the player's choice";
  // Game over is published directly instead of being played out, and the outcome can be read
  // straight after the call.
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  ASSERT_TRUE(ScoreManager::I()->DailyOutcome());
  EXPECT_TRUE(ScoreManager::I()->DailyOutcome()->counted);
  // Two pieces have landed. The third is still held and adds nothing to the result.
  EXPECT_EQ(ScoreManager::I()->DailyOutcome()->dayResult, 2);

  // The next game of the day's map starts its sequence again, and is practice.
  Frames(5);
  UI::UiResult::OnClickRestartMessage::Instance().PublishGlobal();
  ASSERT_TRUE(RunUntil([&] { return State() == int(States::Input); }, 120));
  ASSERT_NE(Current(), nullptr);
  // A fresh sequence begins with its first draw, which the pinned values above give as 2 for a
  // bound of 13, so the restarted game must hold region 2 again and not carry on from the fourth
  // draw.
  EXPECT_EQ(Current()->StateSetting().StateID, regions[size_t(m.Draws().Next(13))].StateID);
  MyEvents::GameOverEvent::Instance().PublishGlobal();
  ASSERT_TRUE(ScoreManager::I()->DailyOutcome());
  EXPECT_FALSE(ScoreManager::I()->DailyOutcome()->counted);
  // The second game ended without a landing, yet the result still reads 2, because practice leaves
  // the first game's result in place.
  EXPECT_EQ(ScoreManager::I()->DailyOutcome()->dayResult, 2);
}

} // namespace
} // namespace Zavik::Test
