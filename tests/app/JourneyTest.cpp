// Whole journeys through the game binary from the title: the opening plays out into play or is
// skipped, a run left alone ends badly and the credits lead back to the title, and the built-in
// pilot wins through every state. Frames come from the trace; the opening's lines and white-out
// from scene dumps.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cutscenes/EndingFade.h"
#include "cutscenes/HappyEndingController.h"
#include "cutscenes/IntroController.h"
#include "states/Ingame.h"
#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFramesPerSecond = 60;

// The only lines the game writes when nothing goes wrong; anything else names a fault.
const std::set<std::string> kTracingLines = {" Player Get Air ! ", " Check All Player Arrive ! ",
                                             "On Click Tutorial Exit ! "};

struct StateEntry {
  std::string State;
  std::uint64_t Frame;
  bool operator==(const StateEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StateEntry& entry) {
  return out << entry.State << "@" << entry.Frame;
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json& Children(const nlohmann::json& node) {
  static const nlohmann::json none = nlohmann::json::array();
  return node.contains("children") ? node.at("children") : none;
}

// Components of `type` in the template's child at `childPath` and below it; -1 without that child.
int CountInTemplate(const fs::path& file, const std::vector<std::string>& childPath,
                    const std::string& type) {
  const nlohmann::json root = ReadJson(file);
  if (!root.is_object()) return -1;
  const nlohmann::json* node = &root;
  for (const std::string& name : childPath) {
    const nlohmann::json* next = nullptr;
    for (const nlohmann::json& child : Children(*node)) {
      if (child.value("name", "") == name) next = &child;
    }
    if (!next) return -1;
    node = next;
  }
  int count = 0;
  std::vector<const nlohmann::json*> open = {node};
  while (!open.empty()) {
    const nlohmann::json& at = *open.back();
    open.pop_back();
    if (at.contains("components")) {
      for (const nlohmann::json& component : at.at("components")) {
        if (component.value("type", "") == type) ++count;
      }
    }
    for (const nlohmann::json& child : Children(at)) open.push_back(&child);
  }
  return count;
}

// One run of the binary: its trace, log and scene dumps.
class Journey {
 public:
  Journey(const fs::path& folder, VoidriftTest::CommandRun run)
      : Status(run.Status), Output(std::move(run.Output)), _folder(folder) {
    for (const std::string& line : ReadLines(folder / "trace.json")) {
      nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (!record.is_discarded()) Trace.push_back(std::move(record));
    }
    Log = ReadLines(folder / "log.txt");
  }

  std::vector<StateEntry> States() const {
    std::vector<StateEntry> states;
    for (const nlohmann::json& record : Trace) {
      if (record.value("type", "") == "state") states.push_back({record["state"], record["frame"]});
    }
    return states;
  }
  std::vector<std::string> StateNames() const {
    std::vector<std::string> names;
    for (const StateEntry& entry : States()) names.push_back(entry.State);
    return names;
  }
  // The frame the state was first entered, or 0.
  std::uint64_t Entered(const std::string& state) const {
    for (const StateEntry& entry : States()) {
      if (entry.State == state) return entry.Frame;
    }
    return 0;
  }
  // Frames of every request for the state, and whether each was accepted.
  std::vector<std::pair<std::uint64_t, bool>> Requests(const std::string& state) const {
    std::vector<std::pair<std::uint64_t, bool>> requests;
    for (const nlohmann::json& record : Trace) {
      if (record.value("type", "") == "transit" && record.value("to", "") == state)
        requests.emplace_back(record["frame"], record.value("accepted", false));
    }
    return requests;
  }
  std::vector<std::uint64_t> Events(const std::string& name) const {
    std::vector<std::uint64_t> frames;
    for (const nlohmann::json& record : Trace) {
      if (record.value("type", "") == "event" && record.value("name", "") == name)
        frames.push_back(record["frame"]);
    }
    return frames;
  }
  std::vector<std::string> FaultLines() const {
    std::vector<std::string> faults;
    for (const std::string& line : Log) {
      // The desktop writes what the game asks of the device (full screen, keeping it on).
      const bool deviceRequest = line.starts_with("Device: ");
      if (!kTracingLines.contains(line) && !deviceRequest) faults.push_back(line);
    }
    return faults;
  }
  nlohmann::json DumpAfter(std::uint64_t frame) const {
    return ReadJson(_folder / ("dump-" + std::to_string(frame) + ".json"));
  }

  int Status;
  std::string Output;  // what the binary printed
  std::vector<nlohmann::json> Trace;
  std::vector<std::string> Log;

 private:
  fs::path _folder;
};

const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
  for (const nlohmann::json& object : dump["objects"]) {
    if (object["path"] == path) return &object;
  }
  return nullptr;
}

nlohmann::json Field(const nlohmann::json& dump, const std::string& path, const std::string& type,
                     const std::string& field) {
  const nlohmann::json* object = Object(dump, path);
  if (!object) return nullptr;
  for (const nlohmann::json& component : (*object)["components"]) {
    if (component["type"] == type) return component["fields"].value(field, nlohmann::json());
  }
  return nullptr;
}

// The names of the opening's portraits that are showing.
std::string ShownPortraits(const nlohmann::json& dump) {
  std::string shown;
  for (const char* name : {"Vincent", "Ann", "Alex", "Hero"}) {
    const nlohmann::json* portrait =
        Object(dump, std::string("UI_Display/Canvas/Image/Face/") + name);
    if (portrait && (*portrait)["active"].get<bool>())
      shown += shown.empty() ? name : std::string(" ") + name;
  }
  return shown;
}

class JourneyTest : public ::testing::Test {
 protected:
  JourneyTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    _folder =
        fs::temp_directory_path() /
        ("voidrift-journey-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + test->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder);
  }
  ~JourneyTest() override { fs::remove_all(_folder); }

  // Runs the game from the title with the scripted input lines ("F verb ...") up to `frames`,
  // dumping the scene after each frame of `dumps`.
  Journey Run(std::uint64_t seed, std::uint64_t frames, const std::vector<std::string>& script,
              const std::vector<std::uint64_t>& dumps = {}, const std::string& extra = "") {
    // A run that writes no trace must not be read as the one before it.
    fs::remove(_folder / "trace.json");
    fs::remove(_folder / "log.txt");
    std::ofstream input(_folder / "input.txt");
    for (const std::string& line : script) input << line << "\n";
    input.close();
    std::string command =
        std::string(VOIDRIFT_BINARY) + " --headless --seed " + std::to_string(seed) + " --frames " +
        std::to_string(frames) + " --data " + VOIDRIFT_DATA_DIR + " --input " +
        (_folder / "input.txt").string() + " --trace " + (_folder / "trace.json").string() +
        " --log " + (_folder / "log.txt").string() + " " + extra;
    for (std::uint64_t frame : dumps) {
      command += " --dump " + std::to_string(frame) + ":" +
                 (_folder / ("dump-" + std::to_string(frame) + ".json")).string();
    }
    return Journey(_folder, VoidriftTest::RunCommand(command + " 2>&1"));
  }

 private:
  fs::path _folder;
};

std::string Press(std::uint64_t frame, const std::string& handler) {
  return std::to_string(frame) + " press " + handler;
}

// A press is a tap: down in its frame, up in the next, which is when the button acts.
constexpr std::uint64_t kTitlePress = 60;
const int kSteamEffects =
    CountInTemplate(fs::path(VOIDRIFT_DATA_DIR) / "Prefabs/Scene/Display.json", {"Crew", "Steam"},
                    "ParticleEffect");

TEST_F(JourneyTest, TheOpeningPlaysOutAndRequestsPlayTheFrameAfterItsWhiteOut) {
  ASSERT_GT(kSteamEffects, 0);
  // The opening's script first runs the frame after the state is entered, which is the frame after
  // the title's button acts (its exit waits one frame).
  const std::uint64_t displayEntered = kTitlePress + 2;
  const std::uint64_t scriptStart = displayEntered + 1;
  // Line 5 at 17 s plus 0.05 s (3 frames) per steam effect; the white-out 2 s later.
  const std::uint64_t lastLine =
      scriptStart + 17 * kFramesPerSecond + 3 * static_cast<std::uint64_t>(kSteamEffects);
  const std::uint64_t whiteOutFirst = lastLine + 2 * kFramesPerSecond;
  const std::uint64_t whiteOutLast = whiteOutFirst + IntroController::WHITE_OUT_STEPS;
  const std::uint64_t playRequest = whiteOutLast + 1;

  const Journey run =
      Run(1, playRequest + 60, {Press(kTitlePress, "OnClickStart")},
          {lastLine - 1, lastLine, whiteOutFirst - 1, whiteOutLast - 1, whiteOutLast});
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.States(),
            (std::vector<StateEntry>{
                {"Intro", 1}, {"Display", displayEntered}, {"Ingame", playRequest + 1}}));
  EXPECT_EQ(run.Requests("Display"),
            (std::vector<std::pair<std::uint64_t, bool>>{{kTitlePress + 1, true}}));
  EXPECT_EQ(run.Requests("Ingame"),
            (std::vector<std::pair<std::uint64_t, bool>>{{playRequest, true}}));
  EXPECT_EQ(run.FaultLines(), std::vector<std::string>{});

  const char* text = "UI_Display/Canvas/Image/Text";
  const nlohmann::json beforeLine = run.DumpAfter(lastLine - 1), line = run.DumpAfter(lastLine);
  EXPECT_EQ(Field(beforeLine, text, "Text", "text"), IntroController::LINE_4);
  EXPECT_EQ(ShownPortraits(beforeLine), "Vincent");
  EXPECT_EQ(Field(line, text, "Text", "text"), IntroController::LINE_5);
  EXPECT_EQ(ShownPortraits(line), "Hero");

  const char* filter = "Main/CameraRig/Filter";
  const auto alpha = [&](std::uint64_t frame) {
    return Field(run.DumpAfter(frame), filter, "Image", "color")[3].get<float>();
  };
  EXPECT_EQ(alpha(whiteOutFirst - 1), 0.0f);
  EXPECT_NEAR(alpha(whiteOutLast - 1), 89.0f / 90.0f, 1e-5f);
  EXPECT_EQ(alpha(whiteOutLast), 1.0f);
}

TEST_F(JourneyTest, TheOpeningsStartButtonGoesStraightToPlayAtAnyMoment) {
  const std::uint64_t displayEntered = kTitlePress + 2;
  // In the first second, during the alarm, and during the white-out.
  for (std::uint64_t after : {30u, 700u, 1200u}) {
    SCOPED_TRACE(after);
    const std::uint64_t press = displayEntered + after;
    // Well past the moment the opening itself would ask for play.
    const Journey run = Run(1, displayEntered + 1400,
                            {Press(kTitlePress, "OnClickStart"), Press(press, "OnClickStart")});
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(run.States(), (std::vector<StateEntry>{
                                {"Intro", 1}, {"Display", displayEntered}, {"Ingame", press + 2}}));
    EXPECT_EQ(run.Requests("Ingame"),
              (std::vector<std::pair<std::uint64_t, bool>>{{press + 1, true}}));
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{});
  }
}

bool ActiveIn(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* object = Object(dump, path);
  return object && (*object)["active"].get<bool>();
}

// An opening that ends in its white-out fades from it into play, which then shows no overlay; a
// skipped one, even with the alarm's red overlay up, cuts to play without either.
TEST_F(JourneyTest, PlayFadesInFromTheWhiteOutAndNeverShowsTheAlarm) {
  const char* white = "Main/CameraRig/Filter";
  const char* red = "Main/CameraRig/RedFilter";
  const std::uint64_t displayEntered = kTitlePress + 2;
  const std::uint64_t scriptStart = displayEntered + 1;
  const std::uint64_t playRequest = scriptStart + 19 * kFramesPerSecond +
                                    3 * static_cast<std::uint64_t>(kSteamEffects) +
                                    IntroController::WHITE_OUT_STEPS + 1;
  const std::uint64_t halfWay = playRequest + 1 + GameState::Ingame::WHITE_FADE_STEPS / 2;
  const std::uint64_t faded = playRequest + 1 + GameState::Ingame::WHITE_FADE_STEPS + 2;
  const Journey played = Run(1, faded + 1, {Press(kTitlePress, "OnClickStart")},
                             {playRequest - 1, playRequest + 1, halfWay, faded});
  ASSERT_EQ(played.Status, 0) << played.Output;
  ASSERT_EQ(played.Entered("Ingame"), playRequest + 1);
  ASSERT_TRUE(ActiveIn(played.DumpAfter(playRequest - 1), white));
  EXPECT_FALSE(ActiveIn(played.DumpAfter(playRequest + 1), red));
  ASSERT_TRUE(ActiveIn(played.DumpAfter(halfWay), white)) << "play fades in from the white-out";
  const float alpha = Field(played.DumpAfter(halfWay), white, "Image", "color")[3].get<float>();
  EXPECT_GT(alpha, 0.3f);
  EXPECT_LT(alpha, 0.7f);
  EXPECT_FALSE(ActiveIn(played.DumpAfter(halfWay), red));
  EXPECT_FALSE(ActiveIn(played.DumpAfter(faded), white)) << "and the fade is gone after it";

  // The alarm blinks from line 4 on; the red overlay is up after this frame.
  const std::uint64_t skip = kTitlePress + 659;
  const Journey skipped =
      Run(1, skip + 4, {Press(kTitlePress, "OnClickStart"), Press(skip, "OnClickStart")},
          {skip, skip + 2});
  ASSERT_EQ(skipped.Status, 0) << skipped.Output;
  ASSERT_EQ(skipped.Entered("Ingame"), skip + 2);
  ASSERT_TRUE(ActiveIn(skipped.DumpAfter(skip), red));
  EXPECT_FALSE(ActiveIn(skipped.DumpAfter(skip + 2), red));
  EXPECT_FALSE(ActiveIn(skipped.DumpAfter(skip + 2), white));
}

TEST_F(JourneyTest, LeftAloneThePlayerRunsOutOfAirTheResultsWaitAndTheCreditsLeadToTheTitle) {
  const std::uint64_t skip = 120, tutorialExit = 180, creditsPress = 4900, mainMenu = 5000;
  const Journey run =
      Run(1, mainMenu + 30,
          {Press(kTitlePress, "OnClickStart"), Press(skip, "OnClickStart"),
           Press(tutorialExit, "OnClickTutorialExit"), Press(creditsPress, "OnClickCredits"),
           Press(mainMenu, "OnClickMainMenu")});
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.StateNames(), (std::vector<std::string>{"Intro", "Display", "Ingame",
                                                        "DenialResult", "Credit", "Intro"}));
  EXPECT_EQ(run.Entered("Ingame"), skip + 2);

  // A full tank of 90 lasts 60 s at 1.5 a second of play, which starts as the tutorial closes.
  const std::vector<std::uint64_t> gameOver = run.Events("player_gameover");
  ASSERT_EQ(gameOver.size(), 1u);
  const std::uint64_t playStart = tutorialExit + 1;
  EXPECT_GE(gameOver[0], playStart + 60 * kFramesPerSecond);
  EXPECT_LE(gameOver[0], playStart + 60 * kFramesPerSecond + 2);
  EXPECT_EQ(run.Requests("DenialResult"),
            (std::vector<std::pair<std::uint64_t, bool>>{{gameOver[0], true}}));
  EXPECT_TRUE(run.Events("collide_airpotion").empty());

  // The bad ending (5 s and its fade) is long over when the credits are asked for: the results
  // waited, and only the button moved them on.
  const std::uint64_t endingOver =
      run.Entered("DenialResult") + 1 + 5 * kFramesPerSecond + EndingFade::STEPS;
  ASSERT_LT(endingOver, creditsPress);
  EXPECT_EQ(run.Requests("Credit"),
            (std::vector<std::pair<std::uint64_t, bool>>{{creditsPress + 1, true}}));
  // Built in the frame of the request: the result's exit draws no frame of its own.
  EXPECT_EQ(run.Entered("Credit"), creditsPress + 1);
  EXPECT_EQ(run.Requests("Intro"),
            (std::vector<std::pair<std::uint64_t, bool>>{{1, true}, {mainMenu + 1, true}}));
  EXPECT_EQ(run.States().back(), (StateEntry{"Intro", mainMenu + 2}));
  EXPECT_EQ(run.FaultLines(), std::vector<std::string>{});
}

TEST_F(JourneyTest, ThePilotBringsTheCrewHomeThroughEveryStateAndTheCreditsLeadToTheTitle) {
  constexpr std::uint64_t kSeed = 3, kLimit = 40000;
  // The pilot closes the game a second after the credits come up.
  const Journey won = Run(kSeed, kLimit, {}, {}, "--autopilot");
  ASSERT_EQ(won.Status, 0) << won.Output;
  ASSERT_EQ(won.StateNames(), (std::vector<std::string>{"Intro", "Display", "Ingame",
                                                        "AffirmationResult", "Credit"}));
  EXPECT_EQ(won.FaultLines(), std::vector<std::string>{});
  EXPECT_EQ(won.Events("player_doporter").size(), 3u);
  // One arrival is seen as play starts, then one per crew member brought home.
  const std::vector<std::uint64_t> arrivals = won.Events("player_arrive");
  ASSERT_EQ(arrivals.size(), 4u);
  EXPECT_EQ(won.Requests("AffirmationResult"),
            (std::vector<std::pair<std::uint64_t, bool>>{{arrivals.back(), true}}));

  // The happy ending: the fade, each figure boarding for 1 s, 2 s of booster, the ship's second
  // into the warp (its tween counts the frame it starts in); the results then wait, and the pilot
  // asks for the credits ten seconds after they came up.
  const int figures =
      CountInTemplate(fs::path(VOIDRIFT_DATA_DIR) / "Prefabs/Scene/AffirmationResult.json", {},
                      "PlayerEndingController");
  ASSERT_GT(figures, 0);
  const std::uint64_t happyEnding = won.Entered("AffirmationResult") + 1;
  const std::uint64_t earliest =
      happyEnding + EndingFade::STEPS + static_cast<std::uint64_t>(figures) * kFramesPerSecond +
      2 * kFramesPerSecond +
      static_cast<std::uint64_t>(HappyEndingController::DASH_SECONDS * kFramesPerSecond) - 1;
  const std::vector<std::pair<std::uint64_t, bool>> credits = won.Requests("Credit");
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_GE(credits[0].first, earliest);
  EXPECT_GE(credits[0].first, happyEnding + 10 * kFramesPerSecond);
  EXPECT_LE(credits[0].first, happyEnding + 10 * kFramesPerSecond + 10);

  // The same game again, with the credits' main-menu button pressed before the pilot leaves.
  const std::uint64_t mainMenu = won.Entered("Credit") + 10;
  const Journey home =
      Run(kSeed, mainMenu + 3, {Press(mainMenu, "OnClickMainMenu")}, {}, "--autopilot");
  ASSERT_EQ(home.Status, 0) << home.Output;
  const std::vector<StateEntry> states = home.States();
  ASSERT_EQ(home.StateNames(), (std::vector<std::string>{"Intro", "Display", "Ingame",
                                                         "AffirmationResult", "Credit", "Intro"}));
  EXPECT_EQ(std::vector<StateEntry>(states.begin(), states.end() - 1), won.States());
  EXPECT_EQ(states.back(), (StateEntry{"Intro", mainMenu + 2}));
  EXPECT_EQ(home.FaultLines(), std::vector<std::string>{});
}

}  // namespace
