// The game plays in fixed steps, so the same touches give the same game at any frame rate: one
// scripted stretch of play (the tutorial tapped away, turning, pushing, the crew thrown, a pause)
// at 10, 15 and 60 frames a second raises every event in the same order and in the frame that
// holds its step. The touches fall on frame boundaries of all three rates (every 12 steps).
// The pilot looks and steers once a frame, so its slower games differ in detail (which canisters,
// which rocks); they must still tell the recorded game's story.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "app/GameComponents.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameClient.h"
#include "tests/app/PlayRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSteps = 1440;  // 24 seconds of play

// Where the tutorial's exit button is in the default 1280x720 window, asked of the game itself
// so the test does not depend on the interface's layout.
std::optional<glm::vec2> TutorialExitCentre() {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR, 1);
  engine::InstallStandardSubsystems(runtime);
  Voidrift::RegisterGameComponents(runtime.Registry());
  runtime.LoadScene("Scenes/Main");
  GameClient::GameClient::Instance()->StartState = *GameClient::GameClient::StateNamed("Ingame");
  for (int frame = 0; frame < 120; ++frame) {
    runtime.Step(engine::FrameTime::kStep);
    const engine::UiSystem* ui = runtime.Find<engine::UiSystem>();
    if (auto centre = engine::ButtonCentre(ui->LayOut(), "OnClickTutorialExit")) return centre;
  }
  return std::nullopt;
}

// The script's lines by step, written for frames of `stepsPerFrame` steps.
std::string ScriptFor(int stepsPerFrame, glm::vec2 tap) {
  const struct {
    int Step;
    std::string Line;
  } lines[] = {
      {25, "touch-down 9 " + std::to_string(tap.x) + " " + std::to_string(tap.y)},
      {37, "touch-up 9"},
      {61, "touch-down 1 320 360"},
      {121, "touch-down 2 960 360"},
      {301, "touch-up 1"},
      {361, "touch-up 2"},
      {481, "key-down space"},
      {493, "key-up space"},
      {601, "key-down w"},
      {613, "key-down d"},
      {901, "key-up w"},
      {925, "key-up d"},
      {961, "key-down escape"},
      {973, "key-up escape"},
      {1021, "key-down escape"},
      {1033, "key-up escape"},
      {1081, "touch-down 3 960 360"},
      {1381, "touch-up 3"},
  };
  std::string text;
  for (const auto& line : lines)
    text += std::to_string((line.Step - 1) / stepsPerFrame + 1) + " " + line.Line + "\n";
  return text;
}

// The trace of the stretch at frames of `stepsPerFrame` steps of 1/60 s.
std::vector<nlohmann::json> Play(int stepsPerFrame, glm::vec2 tap) {
  const std::string base = testing::TempDir() + "voidrift-frame-rate-" + std::to_string(getpid()) +
                           "-" + std::to_string(stepsPerFrame);
  std::ofstream(base + ".txt") << ScriptFor(stepsPerFrame, tap);
  const std::string dt = std::to_string(stepsPerFrame) + "/60";
  const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
      "--headless --seed 4 --start Ingame --dt " + std::to_string(stepsPerFrame / 60.0) +
      " --frames " + std::to_string(kSteps / stepsPerFrame) +
      " --data " VOIDRIFT_DATA_DIR " --input " + base + ".txt --trace " + base + ".jsonl 2>&1");
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::vector<nlohmann::json> trace = VoidriftTest::ReadLines(base + ".jsonl");
  fs::remove(base + ".txt");
  fs::remove(base + ".jsonl");
  return trace;
}

// The 1/60 trace as frames of `stepsPerFrame` steps number it.
std::vector<nlohmann::json> InFramesOf(std::vector<nlohmann::json> trace, int stepsPerFrame) {
  for (nlohmann::json& record : trace)
    record["frame"] = (record["frame"].get<int>() - 1) / stepsPerFrame + 1;
  return trace;
}

int Count(const std::vector<nlohmann::json>& trace, const std::string& name) {
  int count = 0;
  for (const nlohmann::json& record : trace) count += record.value("name", "") == name;
  return count;
}

// The story of a game: its states, the crew's arrivals and returns, every line of dialogue.
std::vector<nlohmann::json> Story(std::vector<nlohmann::json> trace) {
  std::vector<nlohmann::json> story;
  for (nlohmann::json& record : trace) {
    const std::string name = record.value("name", "");
    if (record["type"] == "state" || name == "player_arrive" || name == "player_doporter" ||
        name == "dialogue_play") {
      record.erase("frame");
      story.push_back(std::move(record));
    }
  }
  return story;
}

TEST(FrameRate, ThePilotsSlowGamesTellTheRecordedStory) {
  const std::vector<nlohmann::json> recorded =
      Story(VoidriftTest::ReadLines(VOIDRIFT_TEST_DIR "/data/whole-game-seed3.jsonl"));
  ASSERT_FALSE(recorded.empty());
  ASSERT_EQ(recorded.back()["state"], "Credit");
  for (const char* dt : {"0.1", "0.0666667"}) {
    const std::string trace =
        testing::TempDir() + "voidrift-frame-rate-pilot-" + std::to_string(getpid()) + ".jsonl";
    const VoidriftTest::CommandRun run =
        VoidriftTest::RunGame(std::string("--headless --autopilot --seed 3 --dt ") + dt +
                              " --data " VOIDRIFT_DATA_DIR " --trace " + trace + " 2>&1");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(Story(VoidriftTest::ReadLines(trace)), recorded) << "frames of " << dt << " s";
    fs::remove(trace);
  }
}

TEST(FrameRate, TheSameTouchesGiveTheSameGameAtTenFifteenAndSixtyFramesASecond) {
  const std::optional<glm::vec2> tap = TutorialExitCentre();
  ASSERT_TRUE(tap) << "no tutorial exit button in play";
  const std::vector<nlohmann::json> atSixty = Play(1, *tap);
  // The stretch is play: the air runs down a step at a time, and the pause held it.
  ASSERT_GT(Count(atSixty, "airvalue_change"), kSteps / 2);
  for (int stepsPerFrame : {4, 6}) {
    const std::vector<nlohmann::json> slower = Play(stepsPerFrame, *tap);
    const std::vector<nlohmann::json> expected = InFramesOf(atSixty, stepsPerFrame);
    ASSERT_EQ(slower.size(), expected.size()) << stepsPerFrame << " steps a frame";
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(slower[i], expected[i])
          << "record " << i << ", " << stepsPerFrame << " steps a frame";
  }
}

}  // namespace
