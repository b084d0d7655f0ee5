// Runs the game binary over the shipped data: the first scene starts the game and the title state
// is entered in frame 1.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/RunCommand.h"

namespace {

using VoidriftTest::CommandRun;
using VoidriftTest::RunGame;

TEST(FirstScene, TitleStateIsEnteredInFrameOne) {
  const CommandRun run =
      RunGame("--headless --frames 5 --trace - --data " + std::string(VOIDRIFT_DATA_DIR));
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::vector<nlohmann::json> states;
  std::istringstream lines(run.Output);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(record.is_discarded()) << line;
    if (record["type"] == "state") states.push_back(record);
  }
  ASSERT_EQ(states.size(), 1u) << run.Output;
  EXPECT_EQ(states[0]["state"], "Intro");
  EXPECT_EQ(states[0]["frame"], 1);
}

// A data file missing from the installation: start-up stops before the first state with one
// message naming the file, and the broken-installation status.
TEST(FirstScene, MissingDialogueFileStopsStartUpNamingIt) {
  const auto data = std::filesystem::temp_directory_path() / "voidrift-first-scene-broken";
  std::filesystem::remove_all(data);
  std::filesystem::copy(VOIDRIFT_DATA_DIR, data, std::filesystem::copy_options::recursive);
  std::filesystem::remove(data / "Xml/Voidrift_dialogue.xml");
  const CommandRun run =
      RunGame("--headless --frames 5 --trace - --data " + data.string() + " 2>&1");
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Output.find("\"type\":\"state\""), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("Xml/Voidrift_dialogue.xml: the data file is missing"),
            std::string::npos)
      << run.Output;
  std::filesystem::remove_all(data);
}

}  // namespace

namespace {

// A data file that is not well-formed XML is a broken installation too: one message naming the
// file, status 3, no state entered.
TEST(FirstScene, MalformedDialogueFileStopsStartUpNamingIt) {
  const auto data = std::filesystem::temp_directory_path() / "voidrift-first-scene-malformed";
  std::filesystem::remove_all(data);
  std::filesystem::copy(VOIDRIFT_DATA_DIR, data, std::filesystem::copy_options::recursive);
  std::ofstream(data / "Xml/Voidrift_dialogue.xml") << "<dialogues><dialogue><index>1</index>";
  const CommandRun run =
      RunGame("--headless --frames 5 --trace - --data " + data.string() + " 2>&1");
  EXPECT_EQ(run.Status, 3);
  EXPECT_EQ(run.Output.find("\"type\":\"state\""), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("Xml/Voidrift_dialogue: line 1: not well-formed XML"),
            std::string::npos)
      << run.Output;
  std::filesystem::remove_all(data);
}

}  // namespace
