/*
 * Checks a ghost path through its whole life: recorded step by step, asked for a pose at any step,
 * turned into text and parsed back, then kept in user storage under one record. The first tests
 * work on paths in memory, while the GhostRecordTest ones go through the fixture's storage and
 * log. There a submit changes what a later read returns, so the order of runs and the moments the
 * log is cleared are part of each test.
 */
#include "framework/GhostPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "tests/framework/ScratchStorage.h"

namespace {

namespace fs = std::filesystem;
using GameClient::GhostPath;
using GameClient::GhostPose;

constexpr float kPi = 3.14159265f;

// Samples carry no step of their own: the one at index i stands for step i * SAMPLE_STEPS, so list
// order is time order.
GhostPath PathOf(std::uint64_t seed, float seconds, std::initializer_list<GhostPose> samples) {
  GhostPath path;
  path.Seed = seed;
  path.Seconds = seconds;
  path.Samples = samples;
  return path;
}

TEST(GhostPathTest, AReadBackPathIsTheWrittenOneToItsHundredths) {
  const GhostPath path = PathOf(
      20270101, 93.4171f, {{{0.0f, 0.0f}, 0.0f}, {{-12.344f, 678.9012f}, 3.1f}, {{5, 5}, -3.1f}});
  std::string why;
  const std::optional<GhostPath> read = GameClient::ParseGhostPath(FormatGhostPath(path), why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->Seed, path.Seed);
  // The text keeps three decimals of the time, so 93.4171 comes back as 93.417.
  EXPECT_FLOAT_EQ(read->Seconds, 93.417f);
  ASSERT_EQ(read->Samples.size(), path.Samples.size());
  for (std::size_t i = 0; i < path.Samples.size(); ++i) {
    // Half a hundredth is the most that rounding may cost: -12.344 can return as -12.34, which is
    // 0.004 off.
    EXPECT_NEAR(read->Samples[i].Position.x, path.Samples[i].Position.x, 0.005f) << i;
    EXPECT_NEAR(read->Samples[i].Position.y, path.Samples[i].Position.y, 0.005f) << i;
    EXPECT_NEAR(read->Samples[i].Heading, path.Samples[i].Heading, 0.0005f) << i;
  }
}

TEST(GhostPathTest, ThePoseBetweenSamplesIsOnTheLineAndTurnsTheShortWay) {
  // Heading from just under half a turn to just past it: a small turn through the back.
  const GhostPath path = PathOf(1, 1.0f, {{{0, 0}, kPi - 0.1f}, {{6, -3}, -kPi + 0.1f}});
  // Two samples six steps apart make step 3 the midpoint. The heading there is kPi, since the
  // short turn is only 0.2 wide; averaging the two raw numbers would give 0, facing the opposite
  // way. Two samples cover 2 * 6 = 12 steps, so step 12 is the first without a pose.
  const struct {
    std::uint64_t step;
    std::optional<glm::vec2> position;
    float heading;
  } cases[] = {
      {0, glm::vec2(0, 0), kPi - 0.1f},
      {3, glm::vec2(3, -1.5f), kPi},
      {6, glm::vec2(6, -3), -kPi + 0.1f},
      {11, glm::vec2(6, -3), -kPi + 0.1f},  // the last sample holds until the next would be due
      {12, std::nullopt, 0.0f},             // then the run it was is home
  };
  for (const auto& c : cases) {
    const std::optional<GhostPose> pose = path.At(c.step);
    ASSERT_EQ(pose.has_value(), c.position.has_value()) << c.step;
    if (!pose) continue;
    EXPECT_NEAR(pose->Position.x, c.position->x, 1e-5f) << c.step;
    EXPECT_NEAR(pose->Position.y, c.position->y, 1e-5f) << c.step;
    // Either end of the half turn is the same heading.
    EXPECT_NEAR(std::abs(std::remainder(pose->Heading - c.heading, 2 * kPi)), 0.0f, 1e-5f)
        << c.step;
  }
}

TEST(GhostPathTest, RecordingKeepsEverySixthStepUpToItsBound) {
  GhostPath path;
  // Runs ten samples' worth of steps past the bound, so the size check below fails if recording
  // goes on growing.
  for (std::uint64_t step = 0; step < GhostPath::SAMPLE_STEPS * (GhostPath::MAX_SAMPLES + 10);
       ++step)
    path.Record(step, {{static_cast<float>(step), 0.0f}, 0.0f});
  ASSERT_EQ(path.Samples.size(), GhostPath::MAX_SAMPLES);
  // Each pose's x is its step number, so the second sample shows which step was kept.
  EXPECT_EQ(path.Samples[1].Position.x, GhostPath::SAMPLE_STEPS);
  // The longest path, its positions far out, fits its record.
  for (GhostPose& pose : path.Samples) pose = {{-1e9f, -1e9f}, -3.141f};
  EXPECT_LE(FormatGhostPath(path).size(), GhostPath::MAX_RECORD_BYTES);
}

using GhostRecordTest = VoidriftTest::ScratchStorageTest;

TEST_F(GhostRecordTest, TheFastestRunOfTheSeedIsKeptAndAnotherSeedReplacesIt) {
  const struct {
    const char* name;
    GhostPath path;
    bool kept;
  } runs[] = {
      {"first", PathOf(7, 100.0f, {{{1, 1}, 0}}), true},
      {"slower", PathOf(7, 110.0f, {{{2, 2}, 0}}), false},
      {"faster", PathOf(7, 90.0f, {{{3, 3}, 0}}), true},
      {"another seed, slower", PathOf(8, 120.0f, {{{4, 4}, 0}}), true},
  };
  for (const auto& run : runs) {
    EXPECT_EQ(GameClient::SubmitGhostPath(&storage, log, run.path), run.kept) << run.name;
    const std::optional<GhostPath> ghost = GameClient::ReadGhostPath(&storage, log, run.path.Seed);
    ASSERT_TRUE(ghost) << run.name;
    // A refused run must leave the earlier ghost in place. The 1.0f is the first run's x, which
    // holds because the only refused run comes straight after it.
    EXPECT_EQ(ghost->Samples[0].Position.x, run.kept ? run.path.Samples[0].Position.x : 1.0f)
        << run.name;
  }
  // One record serves all seeds, and times are compared only within a seed: 120 seconds on seed 8
  // displaced the 90 of seed 7.
  EXPECT_FALSE(GameClient::ReadGhostPath(&storage, log, 7)) << "seed 8's ghost is no ghost of 7";
  // Neither a slower run nor a record of another seed counts as damage, so nothing is logged.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GhostRecordTest, AnyDamageIsNoGhostInOneLogLine) {
  const std::string whole = "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 2\n0 0 0\n10 20 30\n";
  std::string why;
  // The undamaged text has to parse first, or the refusals below would prove nothing.
  ASSERT_TRUE(GameClient::ParseGhostPath(whole, why)) << why;
  // The cuts drop the final newline, then the nine characters of the last sample line, leaving one
  // sample where two are declared.
  const std::string cases[] = {
      "",
      whole.substr(0, whole.size() - 1),
      whole.substr(0, whole.size() - 9),
      whole + "1 1 1\n",
      "ghost 2\nseed 7\ntime 90.000\nevery 6\nsamples 1\n0 0 0\n",
      "ghost 1\nseed -7\ntime 90.000\nevery 6\nsamples 1\n0 0 0\n",
      "ghost 1\nseed 7\ntime 0\nevery 6\nsamples 1\n0 0 0\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 5\nsamples 1\n0 0 0\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 0\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 6001\n0 0 0\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 1\n0 0 4000\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 1\n0  0 0\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 1\n+1 0 0\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 1\n0 0 0 0\n",
      "ghost 1\nseed 7\ntime 90.000\nevery 6\nsamples 1\n99999999999 0 0\n",
  };
  for (const std::string& text : cases) {
    log.Clear();
    ASSERT_TRUE(storage.Write("best-path", text));
    EXPECT_FALSE(GameClient::ReadGhostPath(&storage, log, 7)) << text;
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    EXPECT_NE(log.Lines()[0].find("best-path"), std::string::npos) << log.Lines()[0];
    // A run of the seed then replaces it.
    log.Clear();
    // Most of the damaged texts claim 90 seconds, yet 95 is accepted: a time from an unreadable
    // record must not compete.
    EXPECT_TRUE(GameClient::SubmitGhostPath(&storage, log, PathOf(7, 95.0f, {{{1, 1}, 0}})));
    EXPECT_EQ(log.Lines().size(), 1u) << text;
  }
}

}  // namespace
