// The daily run and the ghost of your best through the game binary: the field of a fixed day
// whatever the program's seed, today's best and the ghost kept in the player's data folder (a
// folder of the test's own), the ghost flying the kept path without touching the game, and a
// damaged path taken as no ghost.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tests/app/PlayRun.h"
#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using VoidriftTest::Dump;
using VoidriftTest::ReadText;

// The title is up and taking taps by then.
constexpr std::uint64_t kDailyPress = 3;
// Well into play: the pilot has closed the teaching and flown a while.
constexpr std::uint64_t kInPlay = 900;
constexpr const char* kPathRecord = "best-path";

class DailyRunTest : public ::testing::Test {
 protected:
  DailyRunTest() {
    _folder = fs::temp_directory_path() /
              ("voidrift-daily-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder / "home");
    std::ofstream(_folder / "input.txt") << kDailyPress << " press OnClickDaily\n";
  }
  ~DailyRunTest() override { fs::remove_all(_folder); }

  fs::path Records() const { return _folder / "home" / "voidrift"; }
  fs::path Trace() const { return _folder / "trace.json"; }
  fs::path Log() const { return _folder / "log.txt"; }
  fs::path DumpFile(std::uint64_t frame) const {
    return _folder / ("dump-" + std::to_string(frame) + ".json");
  }

  // The pilot plays the daily run of `date` from the title's DAILY, to its end unless `frames`.
  VoidriftTest::CommandRun PlayDaily(const std::string& date, const std::string& more = "",
                                     std::optional<std::uint64_t> frames = {},
                                     const std::vector<std::uint64_t>& dumps = {}) {
    std::string command = "XDG_DATA_HOME=" + (_folder / "home").string() + " " + VOIDRIFT_BINARY +
                          " --headless --autopilot --data " + VOIDRIFT_DATA_DIR + " --date " +
                          date + " --input " + (_folder / "input.txt").string() + " --trace " +
                          Trace().string() + " --log " + Log().string() + " " + more;
    if (frames) command += " --frames " + std::to_string(*frames);
    for (std::uint64_t frame : dumps)
      command += " --dump " + std::to_string(frame) + ":" + DumpFile(frame).string();
    return VoidriftTest::RunCommand(command + " 2>&1");
  }

  std::string Record(const std::string& name) const { return ReadText(Records() / name); }

 private:
  fs::path _folder;
};

TEST_F(DailyRunTest, TheFieldIsTheDaysWhateverTheProgramsSeed) {
  const auto crewAt = [&](const std::string& date, int seed) {
    const VoidriftTest::CommandRun run =
        PlayDaily(date, "--seed " + std::to_string(seed), kInPlay, {kInPlay});
    EXPECT_EQ(run.Status, 0) << run.Output;
    const Dump dump(DumpFile(kInPlay));
    return std::vector<glm::vec2>{dump.Position("NPCGroup/Vincent"), dump.Position("NPCGroup/Ann"),
                                  dump.Position("NPCGroup/Alex")};
  };
  const std::vector<glm::vec2> newYear = crewAt("2027-01-01", 1);
  EXPECT_NE(ReadText(Log()).find("daily run of 2027-01-01: seed 20270101"), std::string::npos);
  EXPECT_EQ(crewAt("2027-01-01", 2), newYear);
  EXPECT_NE(crewAt("2027-01-02", 1), newYear);
}

TEST_F(DailyRunTest, TheGhostFliesTheKeptRunAndTouchesNothing) {
  // The first rescue of the day leaves its path; the same run again has its ghost beside it.
  ASSERT_EQ(PlayDaily("2027-01-01", "--seed 4").Status, 0);
  const std::string alone = ReadText(Trace());
  ASSERT_NE(Record(kPathRecord).find("seed 20270101\n"), std::string::npos);

  // Six frames in a row hold one sample of the path: there the ghost is where the astronaut was
  // to the hundredth; in between it is drawn on the line between samples, within a step's flight
  // of the astronaut (whose physics, at its own rate, now and then skips a frame).
  std::vector<std::uint64_t> frames;
  for (std::uint64_t frame = kInPlay; frame < kInPlay + 6; ++frame) frames.push_back(frame);
  ASSERT_EQ(PlayDaily("2027-01-01", "--seed 4", {}, frames).Status, 0);
  EXPECT_EQ(ReadText(Trace()), alone);
  float nearest = 1.0f;
  for (std::uint64_t frame : frames) {
    const Dump dump(DumpFile(frame));
    ASSERT_TRUE(dump.Object("Ghost")) << frame;
    EXPECT_EQ(dump.Object("Ghost/Hull"), nullptr) << "a collider's object is no look";
    const float apart = glm::distance(dump.Position("Ghost"), dump.Position("MainPlayer"));
    EXPECT_LT(apart, 0.15f) << frame;
    nearest = std::min(nearest, apart);
  }
  EXPECT_LT(nearest, 0.0072f);

  // Left out for a run, or by the setting: no ghost, and the same game.
  for (const char* how : {"--no-ghost", ""}) {
    if (*how == '\0') std::ofstream(Records() / "settings") << "ghost off\n";
    ASSERT_EQ(PlayDaily("2027-01-01", std::string("--seed 4 ") + how, kInPlay, {kInPlay}).Status,
              0);
    EXPECT_EQ(Dump(DumpFile(kInPlay)).Object("Ghost"), nullptr) << how;
    const std::string trace = ReadText(Trace());
    EXPECT_EQ(trace, alone.substr(0, trace.size())) << how;
  }
}

TEST_F(DailyRunTest, TodaysBestAndTheGhostGoWithTheDay) {
  ASSERT_EQ(PlayDaily("2027-01-01", "--seed 4").Status, 0);
  const std::string newYear = Record("daily-best");
  EXPECT_TRUE(newYear.starts_with("2027-01-01 ")) << newYear;
  EXPECT_EQ(Record("best-time").substr(0, newYear.size() - 11), newYear.substr(11));

  // The next day's first rescue replaces yesterday's, whatever its time; its ghost is its own.
  ASSERT_EQ(PlayDaily("2027-01-02", "--seed 4").Status, 0);
  EXPECT_TRUE(Record("daily-best").starts_with("2027-01-02 ")) << Record("daily-best");
  EXPECT_NE(Record(kPathRecord).find("seed 20270102\n"), std::string::npos);
}

TEST_F(DailyRunTest, ARecordOfADailyRunReplaysThatDayOnAnyDay) {
  const fs::path record = Trace().parent_path() / "record.txt";
  ASSERT_EQ(PlayDaily("2027-03-05", "--seed 4 --record " + record.string(), kInPlay).Status, 0);
  const std::string played = ReadText(Trace());
  ASSERT_NE(played.find("\"state\":\"Ingame\""), std::string::npos);
  const auto replay = [&](const std::string& more) {
    return VoidriftTest::RunGame("--headless --data " + std::string(VOIDRIFT_DATA_DIR) +
                                 " --replay " + record.string() + " --frames " +
                                 std::to_string(kInPlay) + " --trace " + Trace().string() + " " +
                                 more + " 2>&1");
  };
  // Today is another day, but the record says which it played.
  const VoidriftTest::CommandRun again = replay("");
  ASSERT_EQ(again.Status, 0) << again.Output;
  EXPECT_EQ(ReadText(Trace()), played);
  const VoidriftTest::CommandRun otherDay = replay("--date 2027-03-06");
  EXPECT_EQ(otherDay.Status, 2);
  EXPECT_NE(otherDay.Output.find("--date: the record plays the day 2027-03-05"), std::string::npos)
      << otherDay.Output;
}

TEST_F(DailyRunTest, ADamagedPathIsNoGhostInOneLogLine) {
  fs::create_directories(Records());
  const std::string whole =
      "ghost 1\nseed 20270101\ntime 90.000\nevery 6\nsamples 2\n0 0 0\n10 20 30\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() - 4)},
      {"a sample altered",
       "ghost 1\nseed 20270101\ntime 90.000\nevery 6\nsamples 2\n0 0 0\n1x 2 3\n"},
      {"more samples than counted", whole + "5 5 5\n"},
      {"another sampling", "ghost 1\nseed 20270101\ntime 90.000\nevery 3\nsamples 1\n0 0 0\n"},
      {"too large to be a path", "ghost 1\n" + std::string(170 * 1024, '0') + "\n"},
  };
  for (const auto& c : cases) {
    std::ofstream(Records() / kPathRecord) << c.text;
    const VoidriftTest::CommandRun run = PlayDaily("2027-01-01", "--seed 4", kInPlay, {kInPlay});
    ASSERT_EQ(run.Status, 0) << c.name << run.Output;
    EXPECT_EQ(Dump(DumpFile(kInPlay)).Object("Ghost"), nullptr) << c.name;
    const std::string log = ReadText(Log());
    const std::size_t first = log.find(kPathRecord);
    EXPECT_NE(first, std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(log.find(kPathRecord, first + 1), std::string::npos) << c.name << "\n" << log;
  }
}

}  // namespace
