// The game binary played by its own pilot for five minutes of game time: once to the end of a
// rescue, once wandering without end; either run must end normally without a single error line.

#include <gtest/gtest.h>

#include "tests/app/DataCopy.h"
#include "tests/app/RunCommand.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kFiveMinutes = "18000";

struct PilotedRun {
  int status = -1;
  std::string output;  // standard error and the log
  std::vector<nlohmann::json> trace;

  int Count(const std::string& name) const {
    int count = 0;
    for (const nlohmann::json& record : trace)
      if (record["type"] == "event" && record["name"] == name) ++count;
    return count;
  }
  bool Entered(const std::string& state) const {
    for (const nlohmann::json& record : trace)
      if (record["type"] == "state" && record["state"] == state) return true;
    return false;
  }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      std::string lower = line;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower.find("error") != std::string::npos || lower.find("voidrift:") == 0)
        errors.push_back(line);
    }
    return errors;
  }
};

PilotedRun Fly(const std::string& pilot, const std::string& name, int seed = 3,
               const std::string& frames = kFiveMinutes,
               const std::string& dataFolder = VOIDRIFT_DATA_DIR) {
  // The process id keeps runs of the suite from other build folders off this file.
  const std::string trace =
      testing::TempDir() + "voidrift-longrun-" + name + "-" + std::to_string(getpid()) + ".jsonl";
  const std::string command = std::string(VOIDRIFT_BINARY) + " --headless " + pilot + " --seed " +
                              std::to_string(seed) + " --frames " + frames + " --data " +
                              dataFolder + " --trace " + trace + " --log - 2>&1";
  PilotedRun run;
  const VoidriftTest::CommandRun game = VoidriftTest::RunCommand(command);
  run.status = game.Status;
  run.output = game.Output;
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
  return run;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(LongRun, ThePilotRescuesEveryoneFromTheTitleOn) {
  const PilotedRun run = Fly("--autopilot", "rescue");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.ErrorLines().empty()) << Joined(run.ErrorLines());
  EXPECT_TRUE(run.Entered("Ingame"));
  EXPECT_TRUE(run.Entered("AffirmationResult"));
  EXPECT_FALSE(run.Entered("DenialResult"));
  EXPECT_EQ(run.Count("player_doporter"), 3);
}

TEST(LongRun, WanderingFiveMinutesKeepsTheGameGoing) {
  const PilotedRun run = Fly("--autopilot-wander", "wander");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.ErrorLines().empty()) << Joined(run.ErrorLines());
  EXPECT_EQ(run.Count("player_gameover"), 0);
  EXPECT_EQ(run.Count("player_doporter"), 0);
  // A full tank lasts 45 seconds: five minutes need several canisters.
  EXPECT_GE(run.Count("collide_airpotion"), 6);
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back()["frame"], 18000);
}

// The field as it was tuned when the wandering pilot ran out of air on these seeds within eight
// minutes (the astronaut, the rocks and the constants of tests/app/data/trapping-field over the
// shipped data): wedged between two rocks, its detours led from one side of the pocket to the
// other, and with half a tank it kept to its far point instead of the canister beside it.
TEST(LongRun, WanderingKeepsItsAirUpWhereRocksOnceTrappedIt) {
  const VoidriftTest::DataCopy data("trapping-field");
  const std::filesystem::path field =
      std::filesystem::path(VOIDRIFT_TEST_DIR) / "data" / "trapping-field";
  std::filesystem::copy(
      field, data.Root(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  for (int seed : {2, 14, 17}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const PilotedRun run =
        Fly("--autopilot-wander --start Ingame", "trapped-" + std::to_string(seed), seed, "30000",
            data.Root().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Count("player_gameover"), 0);
  }
}

// Meteorites and canisters left far behind leave play: after five minutes of flight the scene
// holds about what it held after one, not every object ever made.
TEST(LongRun, WanderingKeepsOnlyTheObjectsNearby) {
  std::vector<std::size_t> meteorites;
  for (const char* frame : {"3600", kFiveMinutes}) {
    const std::string dump = testing::TempDir() + "voidrift-longrun-near-" +
                             std::to_string(getpid()) + "-" + frame + ".json";
    const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
        std::string(VOIDRIFT_BINARY) + " --headless --autopilot-wander --seed 3 --frames " + frame +
        " --data " + VOIDRIFT_DATA_DIR + " --dump " + frame + ":" + dump + " 2>&1");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::ifstream in(dump);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    for (std::size_t at = text.find("\"path\": \"Meteorite_0"); at != std::string::npos;
         at = text.find("\"path\": \"Meteorite_0", at + 1))
      ++count;
    meteorites.push_back(count);
    std::remove(dump.c_str());
  }
  EXPECT_GT(meteorites[0], 0u);
  EXPECT_LE(meteorites[1], 2 * meteorites[0]) << "after one minute " << meteorites[0];
}

}  // namespace
