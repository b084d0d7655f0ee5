/*
 * Checks which rescue time is kept as the best of a day. A time is kept when that day has no
 * readable record yet or when it is strictly faster than the one stored. The cases write the
 * stored line directly, submit or read through the game's functions, and then look at the raw
 * text, so the outcome and the file format are tested together.
 */
#include "framework/DailyBest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "tests/framework/ScratchStorage.h"

namespace {

namespace fs = std::filesystem;
using GameClient::CalendarDate;

using DailyBestTest = VoidriftTest::ScratchStorageTest;

TEST_F(DailyBestTest, OnlyAFasterRescueTheSameDayOrTheFirstOfANewDayIsKept) {
  constexpr CalendarDate kNewYear{2027, 1, 1};
  constexpr CalendarDate kNextDay{2027, 1, 2};
  const struct {
    const char* name;
    std::optional<std::string> kept;  // the record before the game; nothing: none
    CalendarDate day;
    float seconds;
    // Only a record of the same day counts as previous: on 2027-01-02 the stored 100.000 of the
    // day before is not reported, and 130 becomes a new best.
    std::optional<float> previous;
    bool newBest;
    std::string keptAfter;
  } cases[] = {
      {"first ever", {}, kNewYear, 120.5f, {}, true, "2027-01-01 120.500\n"},
      {"faster today", "2027-01-01 100.000\n", kNewYear, 90.25f, 100.0f, true,
       "2027-01-01 90.250\n"},
      {"slower today", "2027-01-01 100.000\n", kNewYear, 130.0f, 100.0f, false,
       "2027-01-01 100.000\n"},
      {"as fast today", "2027-01-01 100.000\n", kNewYear, 100.0f, 100.0f, false,
       "2027-01-01 100.000\n"},
      {"slower, but a new day",
       "2027-01-01 100.000\n",
       kNextDay,
       130.0f,
       {},
       true,
       "2027-01-02 130.000\n"},
  };
  for (const auto& c : cases) {
    // Empties the storage so that no case starts with the record the last one left.
    fs::remove_all(folder);
    if (c.kept) {
      ASSERT_TRUE(storage.Write("daily-best", *c.kept));
    }
    const GameClient::BestTimeOutcome outcome =
        GameClient::SubmitDailyBest(&storage, log, c.day, c.seconds);
    EXPECT_EQ(outcome.Previous, c.previous) << c.name;
    EXPECT_EQ(outcome.NewBest, c.newBest) << c.name;
    EXPECT_EQ(storage.Read("daily-best"), c.keptAfter) << c.name;
  }
  // Having no record, or one of an earlier day, is normal and must not be logged.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DailyBestTest, YesterdaysBestIsNotTodays) {
  ASSERT_TRUE(storage.Write("daily-best", "2027-01-01 100.000\n"));
  EXPECT_EQ(GameClient::ReadDailyBest(&storage, {2027, 1, 1}), 100.0f);
  EXPECT_FALSE(GameClient::ReadDailyBest(&storage, {2027, 1, 2}));
}

TEST_F(DailyBestTest, ADamagedRecordIsOneLogLineAndIsReplaced) {
  // The date is readable but the seconds are not, so the whole record counts as absent and 150 is
  // taken as the first time of the day.
  ASSERT_TRUE(storage.Write("daily-best", "2027-01-01 fast"));
  const GameClient::BestTimeOutcome outcome =
      GameClient::SubmitDailyBest(&storage, log, {2027, 1, 1}, 150.0f);
  EXPECT_TRUE(outcome.NewBest);
  EXPECT_FALSE(outcome.Previous);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("daily-best"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(storage.Read("daily-best"), "2027-01-01 150.000\n");
}

}  // namespace
