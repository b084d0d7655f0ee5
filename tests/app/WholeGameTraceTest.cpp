// A whole game played by the pilot, seed 3, must raise the same events in the same frames as the
// recorded game: speed work must not change what happens. A change of the game's behaviour that
// is meant records the game again: from the source folder, after building, run the command in
// kRecordAgain.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/RunCommand.h"

namespace {

constexpr const char* kRecorded = VOIDRIFT_TEST_DIR "/data/whole-game-seed3.jsonl";
constexpr const char* kRecordAgain =
    "a change meant? record it again from the source folder: build/debug/app/voidrift "
    "--headless --autopilot --seed 3 --data data --trace tests/app/data/whole-game-seed3.jsonl";

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WholeGameTrace, SeedThreePlaysAsRecorded) {
  const std::vector<std::string> recorded = Lines(kRecorded);
  // The recording is a whole game: the rescue is won and the credits come.
  ASSERT_GT(recorded.size(), 1000u);
  ASSERT_NE(recorded.back().find("\"state\":\"Credit\""), std::string::npos) << recorded.back();

  // The process id keeps runs from several checkouts apart.
  const std::string trace =
      testing::TempDir() + "voidrift-whole-game-" + std::to_string(getpid()) + ".jsonl";
  const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
      "--headless --autopilot --seed 3 --data " VOIDRIFT_DATA_DIR " --trace " + trace + " 2>&1");
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::vector<std::string> played = Lines(trace);
  std::remove(trace.c_str());

  for (std::size_t i = 0; i < std::min(recorded.size(), played.size()); ++i) {
    ASSERT_EQ(played[i], recorded[i])
        << "first difference at line " << i + 1 << "; " << kRecordAgain;
  }
  EXPECT_EQ(played.size(), recorded.size()) << kRecordAgain;
}

}  // namespace
