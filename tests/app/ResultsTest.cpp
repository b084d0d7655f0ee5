// The result screens through the game binary: the game's figures, the best time kept in the
// player's data folder (here a folder of the test's own), a corrupt record reported and replaced,
// and retry going straight into a new game.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ResultsTest : public ::testing::Test {
 protected:
  ResultsTest() {
    _folder = fs::temp_directory_path() /
              ("voidrift-results-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder / "home");
  }
  ~ResultsTest() override { fs::remove_all(_folder); }

  fs::path Records() const { return _folder / "home" / "voidrift"; }
  fs::path BestTimeFile() const { return Records() / "best-time"; }

  // Runs the binary with the test's own data folder for the player's records.
  VoidriftTest::CommandRun Run(const std::string& arguments, const std::vector<std::string>& script,
                               const std::vector<std::uint64_t>& dumps = {}) {
    fs::remove(_folder / "trace.json");
    fs::remove(_folder / "log.txt");
    std::ofstream input(_folder / "input.txt");
    for (const std::string& line : script) input << line << "\n";
    input.close();
    std::string command = "XDG_DATA_HOME=" + (_folder / "home").string() + " " + VOIDRIFT_BINARY +
                          " --headless --data " + VOIDRIFT_DATA_DIR + " --input " +
                          (_folder / "input.txt").string() + " --trace " +
                          (_folder / "trace.json").string() + " --log " +
                          (_folder / "log.txt").string() + " " + arguments;
    for (std::uint64_t frame : dumps)
      command += " --dump " + std::to_string(frame) + ":" + DumpFile(frame).string();
    return VoidriftTest::RunCommand(command + " 2>&1");
  }

  fs::path DumpFile(std::uint64_t frame) const {
    return _folder / ("dump-" + std::to_string(frame) + ".json");
  }

  // The state switches of the last run, in order: name and frame.
  std::vector<std::pair<std::string, std::uint64_t>> States() const {
    std::vector<std::pair<std::string, std::uint64_t>> states;
    for (const std::string& line : ReadLines(_folder / "trace.json")) {
      const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (record.is_object() && record.value("type", "") == "state")
        states.emplace_back(record["state"], record["frame"]);
    }
    return states;
  }

  std::uint64_t Entered(const std::string& state) const {
    for (const auto& [name, frame] : States()) {
      if (name == state) return frame;
    }
    return 0;
  }

  std::vector<std::string> LogLines() const { return ReadLines(_folder / "log.txt"); }

  // The text of the widget at `path` in the dump after `frame`, or "(none)".
  std::string TextAt(std::uint64_t frame, const std::string& path) const {
    std::ifstream in(DumpFile(frame));
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_object()) return "(no dump)";
    for (const nlohmann::json& object : dump["objects"]) {
      if (object["path"] != path) continue;
      for (const nlohmann::json& component : object["components"]) {
        if (component["type"] == "Text" && object["active"].get<bool>())
          return component["fields"]["text"];
      }
    }
    return "(none)";
  }

  bool ActiveAt(std::uint64_t frame, const std::string& path) const {
    std::ifstream in(DumpFile(frame));
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_object()) return false;
    for (const nlohmann::json& object : dump["objects"]) {
      if (object["path"] == path) return object["active"].get<bool>();
    }
    return false;
  }

 private:
  fs::path _folder;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ResultsSuite, EveryGameTheTestsPlayKeepsItsRecordsAwayFromThePlayersFolder) {
  // The journeys' wins write a best time wherever the environment points.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(dataHome, nullptr);
  EXPECT_TRUE(Contains(dataHome, VOIDRIFT_BUILD_DIR)) << dataHome;
}

TEST_F(ResultsTest, TheBadResultShowsTheFiguresAndRetryGoesStraightIntoPlay) {
  // Left alone after the tutorial, the full 90 of air lasts 60 s; the ending runs about 5.5 s.
  constexpr std::uint64_t kShown = 3900, kRetry = 3910, kInPlay = 3930;
  const VoidriftTest::CommandRun run =
      Run("--seed 1 --start Ingame --frames " + std::to_string(kInPlay + 1),
          {"100 press OnClickTutorialExit", std::to_string(kRetry) + " press OnClickRetry"},
          {kShown, kInPlay});
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::uint64_t result = Entered("DenialResult");
  ASSERT_NE(result, 0u);
  ASSERT_LT(result, kShown);
  const std::string screen = "UI_DenialResult/Canvas/Stats/";
  EXPECT_TRUE(Contains(TextAt(kShown, screen + "Time"), "1:00."))
      << TextAt(kShown, screen + "Time");
  EXPECT_TRUE(Contains(TextAt(kShown, screen + "Air"), "Air  0")) << TextAt(kShown, screen + "Air");
  EXPECT_TRUE(Contains(TextAt(kShown, screen + "Crew"), "0/3")) << TextAt(kShown, screen + "Crew");

  // Retry: the next state is play, not the title or the credits, with its sky shown again.
  std::vector<std::string> after;
  for (const auto& [name, frame] : States()) {
    if (frame > result) after.push_back(name);
  }
  EXPECT_EQ(after, std::vector<std::string>{"Ingame"});
  EXPECT_TRUE(ActiveAt(kInPlay, "UI_Ingame")) << "play's screen is up";
  EXPECT_TRUE(ActiveAt(kInPlay, "Main/CameraRig/Background")) << "the sky is shown in play";
  EXPECT_FALSE(fs::exists(BestTimeFile())) << "a lost game sets no record";
}

TEST_F(ResultsTest, AWinKeepsItsTimeAndACorruptRecordIsReportedOnceAndReplaced) {
  fs::create_directories(Records());
  std::ofstream(BestTimeFile()) << "not a time at all";
  // The pilot wins and closes the game a second into the credits.
  VoidriftTest::CommandRun run = Run("--seed 1 --start Ingame --autopilot --frames 40000", {});
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::uint64_t won = Entered("AffirmationResult");
  ASSERT_NE(won, 0u) << "the pilot did not win";
  std::vector<std::string> reports;
  for (const std::string& line : LogLines()) {
    if (Contains(line, "best-time")) reports.push_back(line);
  }
  ASSERT_EQ(reports.size(), 1u) << "the corrupt record is reported once";
  EXPECT_TRUE(Contains(reports[0], BestTimeFile().string())) << reports[0];
  const std::string kept = ReadText(BestTimeFile());
  const double seconds = std::stod(kept);
  EXPECT_GT(seconds, 60.0) << kept;
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Records())) ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left beside the record";

  // The same game again shows the kept time as the one to beat, not beaten by an equal time.
  const std::uint64_t shown = won + 10;
  run =
      Run("--seed 1 --start Ingame --autopilot --frames " + std::to_string(shown + 1), {}, {shown});
  ASSERT_EQ(run.Status, 0) << run.Output;
  ASSERT_EQ(Entered("AffirmationResult"), won);
  const std::string screen = "UI_AffirmationResult/Canvas/Stats/";
  const std::string best = TextAt(shown, screen + "Best");
  const std::string time = TextAt(shown, screen + "Time");
  EXPECT_TRUE(Contains(best, "not beaten")) << best;
  // The best shown is the kept one, as the time of this game shows it.
  EXPECT_EQ(best.substr(best.find("Best") + 6, 6), time.substr(time.find("Time") + 6, 6))
      << best << " / " << time;
  EXPECT_TRUE(Contains(TextAt(shown, screen + "Crew"), "3/3"));
  EXPECT_FALSE(ActiveAt(shown, screen + "NewBest"));
  EXPECT_EQ(ReadText(BestTimeFile()), kept);
  for (const std::string& line : LogLines()) EXPECT_FALSE(Contains(line, "best-time")) << line;
}

}  // namespace
