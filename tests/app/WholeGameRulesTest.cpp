// What holds in any whole game, whatever its tuning: each crew member is taken in tow at most once
// and delivered at most once (each delivery is of the member last taken in tow), the air never
// shows above 90, there is one result, the happy one only with all three home, and the credits
// come last. Checked on the recorded game of seed 3 and on games played now.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/RunCommand.h"

namespace {

struct Game {
  const char* Name;
  const char* Recorded;  // a recorded trace, or nullptr to play the game with `Options`
  const char* Options;
};

std::vector<nlohmann::json> Records(const std::string& file) {
  std::vector<nlohmann::json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

std::vector<nlohmann::json> Play(const Game& game) {
  if (game.Recorded) return Records(game.Recorded);
  // The process id keeps runs from several checkouts apart.
  const std::string trace = testing::TempDir() + "voidrift-rules-" + game.Name + "-" +
                            std::to_string(getpid()) + ".jsonl";
  const VoidriftTest::CommandRun run =
      VoidriftTest::RunGame(std::string("--headless --data " VOIDRIFT_DATA_DIR " --trace ") +
                            trace + " " + game.Options + " 2>&1");
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::vector<nlohmann::json> records = Records(trace);
  std::remove(trace.c_str());
  return records;
}

class WholeGameRules : public testing::TestWithParam<Game> {};

TEST_P(WholeGameRules, HoldInTheWholeGame) {
  const std::vector<nlohmann::json> records = Play(GetParam());
  ASSERT_GT(records.size(), 100u);

  std::set<int> towed, delivered;
  int carrying = 0;  // the member in tow, by its unit type; 0 for none
  bool firstArrival = true;
  std::vector<std::string> results;
  for (const nlohmann::json& record : records) {
    const int frame = record.value("frame", 0);
    SCOPED_TRACE("frame " + std::to_string(frame));
    if (record["type"] == "state") {
      const std::string state = record["state"];
      if (state == "AffirmationResult" || state == "DenialResult") results.push_back(state);
      continue;
    }
    if (record["type"] != "event") continue;
    const std::string name = record["name"];
    if (name == "airvalue_change") {
      EXPECT_LE(record["payload"].get<double>(), 90.0);
    } else if (name == "indicatorEvent") {
      const int member = record["payload"];
      EXPECT_TRUE(towed.insert(member).second) << "member " << member << " taken in tow again";
      EXPECT_EQ(carrying, 0) << "member " << member << " taken in tow while towing " << carrying;
      carrying = member;
    } else if (name == "player_arrive") {
      // The arrival watch's first sample raises it once with nobody carried.
      if (firstArrival) {
        firstArrival = false;
        continue;
      }
      ASSERT_NE(carrying, 0) << "a delivery with nobody in tow";
      EXPECT_TRUE(delivered.insert(carrying).second) << "member " << carrying << " delivered again";
      carrying = 0;
    }
  }
  ASSERT_EQ(results.size(), 1u) << "results entered: " << testing::PrintToString(results);
  if (results.front() == "AffirmationResult") {
    EXPECT_EQ(delivered.size(), 3u);
  }
  const nlohmann::json& last = records.back();
  EXPECT_EQ(last["type"], "state");
  EXPECT_EQ(last.value("state", ""), "Credit");
}

INSTANTIATE_TEST_SUITE_P(
    Games, WholeGameRules,
    testing::Values(Game{"RecordedSeed3", VOIDRIFT_TEST_DIR "/data/whole-game-seed3.jsonl", ""},
                    Game{"PilotSeed1", nullptr, "--autopilot --seed 1"},
                    Game{"PilotSeed7", nullptr, "--autopilot --seed 7"},
                    Game{"PilotSeed12AtThirtyFrames", nullptr,
                         "--autopilot --seed 12 --dt 0.0333333"}),
    [](const testing::TestParamInfo<Game>& info) { return std::string(info.param.Name); });

}  // namespace
