// A game sent to the background stops: a scripted focus-lost/focus-gained pair in play leaves the
// air where it was, and play goes on from there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/RunCommand.h"

namespace {

struct AirReport {
  int frame;
  int air;
};

std::vector<AirReport> AirReports(const std::string& trace) {
  std::vector<AirReport> reports;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object() && record.value("name", "") == "airvalue_change")
      reports.push_back({record["frame"].get<int>(), record["payload"].get<int>()});
  }
  return reports;
}

TEST(Focus, BackgroundLeavesTheAirUnchanged) {
  const auto input = std::filesystem::temp_directory_path() / "voidrift-focus-input.txt";
  std::ofstream(input) << "20 press OnClickTutorialExit\n"
                          "200 focus-lost\n"
                          "800 focus-gained\n";
  const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
      "--headless --seed 2 --start Ingame --frames 1000 --data " VOIDRIFT_DATA_DIR " --input " +
      input.string() + " --trace -");
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::vector<AirReport> reports = AirReports(run.Output);
  ASSERT_FALSE(reports.empty());
  const AirReport* before = nullptr;
  const AirReport* after = nullptr;
  for (const AirReport& report : reports) {
    EXPECT_FALSE(report.frame >= 200 && report.frame < 800) << "air changed in the background";
    if (report.frame < 200) before = &report;
    if (report.frame >= 800 && !after) after = &report;
  }
  ASSERT_TRUE(before && after);
  // Ten seconds in the background cost no air: the next report is one frame's loss away.
  EXPECT_LE(before->air - after->air, 1);
  EXPECT_GE(before->air - after->air, 0);
}

}  // namespace
