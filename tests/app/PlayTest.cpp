// Plays the game binary from the play state with scripted input: the tutorial is closed, the
// astronaut is steered by touches, flown onto a canister and a crew member with the arrow keys
// (positions read from scene dumps of the same seeded run), and brought home; and a run left alone
// runs out of air.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"
#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using VoidriftTest::CommandRun;
using VoidriftTest::Dump;
using VoidriftTest::ReadLines;
using VoidriftTest::ReadText;
using VoidriftTest::Script;

CommandRun RunGame(const std::string& arguments) {
  return VoidriftTest::RunGame(arguments + " 2>&1");
}

constexpr std::uint64_t kTutorialPress = 30;
constexpr const char* kPlayer = "MainPlayer";
constexpr const char* kVincent = "NPCGroup/Vincent";

class PlayTest : public VoidriftTest::PlayFixture {};

TEST_F(PlayTest, TutorialSteeringPickupsAndOneCrewMemberBroughtHome) {
  script.Add(kTutorialPress, "press OnClickTutorialExit");

  // A canister: the first one placed ahead once play runs.
  const Dump start = DumpAfter(kTutorialPress + 5);
  const std::vector<glm::vec2> canisters = start.Positions("Item_Oxygen");
  ASSERT_FALSE(canisters.empty());
  std::uint64_t frame = kTutorialPress + 6;
  frame = script.Nudge(frame, start.Position(kPlayer), canisters.front()) + 5;

  // Vincent, once the dispersal has set him down, then home to the command module at the origin.
  frame = std::max<std::uint64_t>(frame, 340);
  frame = FlyOnto(frame, kVincent, 1.2f) + 5;
  const Dump towed = DumpAfter(frame - 1);
  ASSERT_EQ(towed.Field(kVincent, "Player.Vincent", "UnitState"), 2) << "Vincent is not in tow";
  frame = script.Nudge(frame, towed.Position(kPlayer), glm::vec2(0.0f)) + 5;

  // Steering by touch: both halves push, one half turns; the dialogue gets time to end.
  const std::uint64_t push = frame + 420;
  script.Add(push, "touch-down 1 320 420");
  script.Add(push, "touch-down 2 960 420");
  script.Add(push + 40, "touch-up 2");
  script.Add(push + 70, "touch-up 1");
  const std::uint64_t last = push + 80;
  const CommandRun run = Play(last, {push - 1, push + 39, push + 69});
  ASSERT_EQ(run.Status, 0) << run.Output;

  const std::vector<nlohmann::json> trace = Trace();
  const std::uint64_t pickup = FirstEvent(trace, "collide_airpotion");
  const std::uint64_t towing = FirstEvent(trace, "player_doporter");
  EXPECT_GT(pickup, kTutorialPress);
  EXPECT_GT(towing, pickup);
  EXPECT_GE(FirstEvent(trace, "indicatorEvent", towing), towing);
  const std::uint64_t lines = FirstEvent(trace, "dialogue_play");
  EXPECT_GT(lines, kTutorialPress);
  EXPECT_GT(FirstEvent(trace, "dialogue_done", lines), lines);
  EXPECT_GT(FirstEvent(trace, "player_arrive", towing), towing);
  EXPECT_NE(Log().find(" Check All Player Arrive ! "), std::string::npos);

  const Dump before(DumpFile(push - 1)), pushed(DumpFile(push + 39)), turned(DumpFile(push + 69));
  EXPECT_EQ(before.Field(kVincent, "Player.Vincent", "UnitState"), 3) << "Vincent has not arrived";
  const glm::vec2 travelled = pushed.Position(kPlayer) - before.Position(kPlayer);
  EXPECT_GT(glm::length(travelled), 0.1f);
  const float headingBefore = (*pushed.Object(kPlayer))["euler"][2].get<float>();
  const float headingAfter = (*turned.Object(kPlayer))["euler"][2].get<float>();
  EXPECT_GT(std::abs(headingAfter - headingBefore), 1.0f);
  std::vector<std::string> states;
  for (const nlohmann::json& record : trace) {
    if (record.value("type", "") == "state") states.push_back(record["state"]);
  }
  EXPECT_EQ(states, std::vector<std::string>{"Ingame"});
}

TEST_F(PlayTest, LeftAloneAfterTheTutorialTheAirRunsOutIntoTheBadEnding) {
  script.Add(kTutorialPress, "press OnClickTutorialExit");
  // A full tank lasts 60 seconds of play.
  const CommandRun run = Play(kTutorialPress + 61 * 60);
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::vector<std::string> states;
  for (const nlohmann::json& record : Trace()) {
    if (record.value("type", "") == "state") states.push_back(record["state"]);
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Ingame", "DenialResult"}));
  EXPECT_EQ(FirstEvent(Trace(), "collide_airpotion"), 0u);
  EXPECT_GT(FirstEvent(Trace(), "player_gameover"), kTutorialPress + 59 * 60);
}

TEST(StartOption, EntersTheNamedStateAndRefusesUnknownNames) {
  const struct {
    const char* name;
    int status;
    const char* firstState;  // nullptr: refused
  } cases[] = {
      {"Ingame", 0, "Ingame"}, {"Credit", 0, "Credit"}, {"Intro", 0, "Intro"},
      {"ingame", 2, nullptr},  {"None", 2, nullptr},    {"Bogus", 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandRun run = RunGame(std::string("--headless --frames 3 --trace - --start ") +
                                   c.name + " --data " + VOIDRIFT_DATA_DIR);
    EXPECT_EQ(run.Status, c.status) << run.Output;
    if (!c.firstState) {
      EXPECT_NE(run.Output.find(std::string("--start: unknown state \"") + c.name + "\""),
                std::string::npos)
          << run.Output;
      continue;
    }
    std::istringstream lines(run.Output);
    std::vector<std::string> states;
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (!record.is_discarded() && record["type"] == "state") states.push_back(record["state"]);
    }
    EXPECT_EQ(states, std::vector<std::string>{c.firstState});
  }
}

}  // namespace

namespace {

std::size_t Mentions(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// While the tutorial is up, neither the pause button under its shade, nor Esc, nor a tap on its
// text over the pause popup's QUIT reaches anything; once it is closed the pause button works.
// The teaching's box covers only itself: the pause button stays free while it teaches (the
// popup opens, Escape closes it), and a press on the box's text, where the popup's QUIT would be,
// quits nothing.
TEST_F(PlayTest, TheTeachingBoxLeavesThePauseButtonFreeAndKeepsPressesFromWhatItCovers) {
  const std::string pause = "1228 52";  // the pause button's centre at 1280x720
  script.Add(20, "touch-down 1 " + pause);
  script.Add(21, "touch-up 1");
  script.Add(25, "key-down escape");
  script.Add(26, "key-up escape");
  script.Add(40, "touch-down 2 640 497");  // the box's text, where QUIT would be
  script.Add(41, "touch-up 2");
  script.Add(60, "press OnClickTutorialExit");
  script.Add(80, "touch-down 3 " + pause);
  script.Add(81, "touch-up 3");
  const CommandRun run = Play(90);
  ASSERT_EQ(run.Status, 0) << run.Output;
  const std::string log = Log();
  EXPECT_EQ(Mentions(log, "OnClick Option !"), 2u) << log;
  EXPECT_EQ(Mentions(log, "OnClick Resume !"), 1u) << log;
  EXPECT_EQ(Mentions(log, "OnClick Quit !"), 0u) << log;
  for (const nlohmann::json& record : Trace())
    EXPECT_NE(record.value("to", ""), "Intro") << record.dump();
}

}  // namespace
