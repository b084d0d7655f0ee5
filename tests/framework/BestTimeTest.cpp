/*
 * Covers the stored best time, from comparing a finished game with the record to showing a time as
 * text. The record tests write the "best-time" entry through UserStorage or leave it out, call
 * SubmitBestTime, and then check the outcome, the entry left behind and often the log. They cover
 * corrupt entries, games that finish at once, and the run kept beside its time. The formatting
 * test needs no storage.
 */
#include "framework/BestTime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "framework/RunSummary.h"

namespace {

namespace fs = std::filesystem;

// Process id and test name together keep tests that run at the same time out of each other's
// records.
fs::path FolderOfThisTest() {
  return fs::temp_directory_path() /
         ("voidrift-best-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class BestTimeTest : public ::testing::Test {
 protected:
  // Cleared beforehand too, since process ids are reused and an aborted run may have left its
  // folder.
  void SetUp() override { fs::remove_all(folder); }
  void TearDown() override { fs::remove_all(folder); }

  // Folder and log come before the storage, which is built from both.
  const fs::path folder = FolderOfThisTest();
  engine::Log log;
  engine::UserStorage storage{folder, log};
};

TEST_F(BestTimeTest, OnlyAFasterGameReplacesTheRecord) {
  const struct {
    std::optional<std::string> kept;  // the record before the game; nothing: none
    float seconds;
    std::optional<float> previous;
    bool newBest;
    float keptAfter;
  } cases[] = {
      {{}, 120.5f, {}, true, 120.5f},
      {"100.000\n", 90.25f, 100.0f, true, 90.25f},
      {"100.000\n", 100.0f, 100.0f, false, 100.0f},
      {"100.000\n", 100.0001f, 100.0f, false, 100.0f},
      {"100.000\n", 130.0f, 100.0f, false, 100.0f},
  };
  for (const auto& c : cases) {
    // The storage object stays in use while its folder is gone, so in the first case the submit
    // has to write without an existing folder.
    fs::remove_all(folder);
    if (c.kept) {
      ASSERT_TRUE(storage.Write("best-time", *c.kept));
    }
    const GameClient::BestTimeOutcome outcome =
        GameClient::SubmitBestTime(&storage, log, c.seconds);
    EXPECT_EQ(outcome.Previous, c.previous) << c.seconds;
    // Only a strictly faster game counts: 100.0 against a record of 100.0 is no new best.
    EXPECT_EQ(outcome.NewBest, c.newBest) << c.seconds;
    const std::optional<std::string> after = storage.Read("best-time");
    ASSERT_TRUE(after);
    // The expected times are exact both as floats and with three decimals, so plain equality
    // works.
    EXPECT_EQ(GameClient::ParseBestTime(*after), c.keptAfter) << c.seconds;
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BestTimeTest, ACorruptRecordIsReportedOnceCountsAsNoneAndIsReplaced) {
  // Some of these would do lasting harm if taken as a time: no game could beat a 0 or a negative
  // record, and every comparison with nan is false.
  for (const char* corrupt : {"fast", "", "-12.5", "0", "nan", "1e9", "12.5.3", "\x01\x02"}) {
    // Makes the single line expected below belong to this entry alone.
    log.Clear();
    ASSERT_TRUE(storage.Write("best-time", corrupt));
    const GameClient::BestTimeOutcome outcome = GameClient::SubmitBestTime(&storage, log, 150.0f);
    EXPECT_FALSE(outcome.Previous) << corrupt;
    EXPECT_TRUE(outcome.NewBest) << corrupt;
    ASSERT_EQ(log.Lines().size(), 1u) << corrupt;
    EXPECT_NE(log.Lines()[0].find("best-time"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(GameClient::ParseBestTime(storage.Read("best-time").value_or("")), 150.0f);
  }
}

TEST_F(BestTimeTest, GamesFinishingTogetherAlwaysLeaveTheBestTime) {
  // Worst first within each round, so an unguarded read-compare-write lets a worse one win.
  constexpr int GAMES = 8;
  // A race goes wrong only in some interleavings, so several rounds raise the chance of seeing it.
  for (int round = 0; round < 6; ++round) {
    fs::remove_all(folder);
    std::vector<std::thread> games;
    // One log per thread, all made before the threads start, so no log is shared and the
    // references stay valid.
    std::vector<engine::Log> logs(GAMES);
    for (int g = 0; g < GAMES; ++g)
      games.emplace_back([&, g] {
        // Each game opens its own storage on the common folder, so the protection cannot depend on
        // sharing one storage object.
        engine::UserStorage own(folder, logs[g]);
        // The times run from 200 for the first game down to 130 for the last, and 130 must remain.
        GameClient::SubmitBestTime(&own, logs[g], 200.0f - 10.0f * static_cast<float>(g));
      });
    for (std::thread& game : games) game.join();
    EXPECT_EQ(GameClient::ParseBestTime(storage.Read("best-time").value_or("")),
              200.0f - 10.0f * (GAMES - 1))
        << "round " << round;
  }
}

TEST_F(BestTimeTest, TheRunIsKeptWithItsTimeAndGoesWithIt) {
  ASSERT_TRUE(storage.Write("best-time", "100.000\n"));
  // A record from before runs were kept reads as a time without a run.
  EXPECT_EQ(GameClient::ReadBestTime(&storage), 100.0f);
  EXPECT_FALSE(GameClient::ReadBestRun(&storage));
  GameClient::SubmitBestTime(&storage, log, 90.0f, "1.3.ab.cd.RUN90");
  EXPECT_EQ(GameClient::ReadBestTime(&storage), 90.0f);
  EXPECT_EQ(GameClient::ReadBestRun(&storage), "1.3.ab.cd.RUN90");
  // A slower game changes neither; a faster one replaces both.
  GameClient::SubmitBestTime(&storage, log, 95.0f, "1.3.ab.cd.RUN95");
  EXPECT_EQ(GameClient::ReadBestRun(&storage), "1.3.ab.cd.RUN90");
  GameClient::SubmitBestTime(&storage, log, 80.0f, "1.3.ab.cd.RUN80");
  EXPECT_EQ(GameClient::ReadBestTime(&storage), 80.0f);
  EXPECT_EQ(GameClient::ReadBestRun(&storage), "1.3.ab.cd.RUN80");
  // Without a run to keep, a new best time keeps none: an old run never sits beside a new time.
  GameClient::SubmitBestTime(&storage, log, 70.0f);
  EXPECT_EQ(GameClient::ReadBestTime(&storage), 70.0f);
  EXPECT_FALSE(GameClient::ReadBestRun(&storage));
  // A time without a run is a valid record, so none of these steps logs anything.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BestTimeTest, WithoutStorageNothingIsKeptOrClaimed) {
  // Null storage is accepted. Even 10 seconds is not called a new best, as it could not be kept.
  const GameClient::BestTimeOutcome outcome = GameClient::SubmitBestTime(nullptr, log, 10.0f);
  EXPECT_FALSE(outcome.NewBest);
  EXPECT_FALSE(outcome.Previous);
}

TEST(PlayTimeText, MinutesSecondsAndTenthsRoundedOnce) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {0.0f, "0:00.0"},   {9.94f, "0:09.9"},    {59.96f, "1:00.0"}, {61.25f, "1:01.3"},
      {193.3f, "3:13.3"}, {3600.0f, "60:00.0"}, {-3.0f, "0:00.0"},  {NAN, "0:00.0"},
  };
  // Rounding comes before the split into minutes: 59.96 becomes 60.0 and shows as 1:00.0, where
  // splitting first would give 0:60.0. Minutes run on past 59 without hours, and negative or NaN
  // times show as zero.
  for (const auto& c : cases) EXPECT_EQ(GameClient::FormatPlayTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
