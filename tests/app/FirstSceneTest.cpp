// Runs the game binary over the shipped data: the first scene starts the game and the title state
// is entered in frame 1.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct GameRun {
  int status;
  std::string output;
};

GameRun RunGame(const std::string& arguments) {
  const std::string command = std::string(VOIDRIFT_BINARY) + " " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int raw = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

TEST(FirstScene, TitleStateIsEnteredInFrameOne) {
  const GameRun run =
      RunGame("--headless --frames 5 --trace - --data " + std::string(VOIDRIFT_DATA_DIR));
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<nlohmann::json> states;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(record.is_discarded()) << line;
    if (record["type"] == "state") states.push_back(record);
  }
  ASSERT_EQ(states.size(), 1u) << run.output;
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
  const GameRun run = RunGame("--headless --frames 5 --trace - --data " + data.string() + " 2>&1");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.output.find("\"type\":\"state\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Xml/Voidrift_dialogue.xml: the data file is missing"),
            std::string::npos)
      << run.output;
  std::filesystem::remove_all(data);
}

}  // namespace
