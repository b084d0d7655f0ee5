/*
 * Checks the conversions behind the daily run: a calendar day to its seed, a day to and from text,
 * and a best-time record to and from its stored line.
 */
#include "framework/DailyRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/DailyBest.h"

namespace {

using GameClient::CalendarDate;

// The seed is the date read as one number, year * 10000 + month * 100 + day: 2027-12-31 gives
// 20270000 + 1200 + 31 = 20271231.
TEST(DailyRunTest, ADayMapsToTheSeedOfItsDigits) {
  const struct {
    CalendarDate day;
    std::uint64_t seed;
  } cases[] = {
      {{2027, 1, 1}, 20270101u},
      {{2027, 12, 31}, 20271231u},
      {{2028, 2, 29}, 20280229u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameClient::DailySeed(c.day), c.seed) << GameClient::FormatCalendarDate(c.day);
  }
  // Next day, next field.
  EXPECT_NE(GameClient::DailySeed({2027, 1, 1}), GameClient::DailySeed({2027, 1, 2}));
}

// The text must be exactly four, two and two digits joined by hyphens, with nothing around them.
// Leap days follow the Gregorian rule: 2000 divides by 400 and has one, 1900 divides only by 100
// and has none.
TEST(DailyRunTest, OnlyDaysThatExistAreRead) {
  const struct {
    const char* text;
    std::optional<CalendarDate> day;
  } cases[] = {
      {"2027-01-01", CalendarDate{2027, 1, 1}},
      {"2028-02-29", CalendarDate{2028, 2, 29}},
      {"2000-02-29", CalendarDate{2000, 2, 29}},
      {"2027-02-29", {}},
      {"1900-02-29", {}},
      {"2027-04-31", {}},
      {"2027-13-01", {}},
      {"2027-00-10", {}},
      {"2027-01-00", {}},
      {"2027-1-01", {}},
      {"2027/01/01", {}},
      {" 2027-01-01", {}},
      {"2027-01-01x", {}},
      {"+027-01-01", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameClient::ParseCalendarDate(c.text), c.day) << c.text;
  }
  EXPECT_EQ(GameClient::FormatCalendarDate({2027, 3, 9}), "2027-03-09");
}

// The date differs from run to run, so the test only asks that it survives being formatted and
// parsed.
TEST(DailyRunTest, TodayIsAWellFormedDay) {
  const CalendarDate today = GameClient::TodayUtc();
  EXPECT_EQ(GameClient::ParseCalendarDate(GameClient::FormatCalendarDate(today)), today);
}

TEST(DailyRunTest, TheDailyBestRecordReadsBackAsWritten) {
  const GameClient::DailyBest best{{2027, 1, 1}, 93.417f};
  const std::string text = GameClient::FormatDailyBest(best);
  EXPECT_EQ(text, "2027-01-01 93.417\n");
  const std::optional<GameClient::DailyBest> read = GameClient::ParseDailyBest(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Date, best.Date);
  EXPECT_FLOAT_EQ(read->Seconds, best.Seconds);
  // Both parts must be present, in order and usable: a negative time or a day that does not exist
  // spoils the record as much as a missing field.
  for (const char* damaged : {"", "2027-01-01", "2027-01-01 ", "2027-01-01 -3", "93.4 2027-01-01",
                              "2027-02-30 90.0", "2027-01-01 fast"}) {
    EXPECT_FALSE(GameClient::ParseDailyBest(damaged)) << damaged;
  }
}

}  // namespace
