// Every screen on phones held sideways and a tablet, from the scene dump of a headless run: each
// shown button is big enough for a thumb and inside the safe area, each text big enough to read
// and on the screen, and no two buttons overlap; what lies under an open popup's backdrop is left
// out, since no tap reaches it. Sizes are in points (device pixels / ratio).

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"
#include "tests/engine/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

constexpr float kLeastTarget = 44.0f;
constexpr float kLeastText = 12.0f;
constexpr float kLeastHudFigure = 14.0f;

using VoidriftTest::Device;

struct Screen {
  const char* Name;
  const char* State;
  std::uint64_t Frame;
  const char* Input;
  // More of the command line, and the state whose entry `Frame` counts from (found by a first
  // run) for screens reached only by playing.
  const char* Arguments = "";
  const char* After = nullptr;
  // A returning player's: the best time and today's best kept, at their longest.
  bool Records = false;
};

// The daily run from the title's DAILY: won by the pilot, or lost waiting for the air to run out.
constexpr const char* kDailyWonInput = "3 press OnClickDaily\n";
constexpr const char* kDailyLostInput =
    "3 press OnClickDaily\n60 press OnClickStart\n200 press OnClickTutorialExit\n"
    "400 press OnClickTutorialExit\n";

const Device kDevices[] = {
    {"Desktop", 1280, 720, 1.0f, "0,0,0,0"},
    // 844x390 points at 3, with a notch on the left and right and a home bar.
    {"Phone", 2532, 1170, 3.0f, "141,0,141,63"},
    {"SmallPhone", 1280, 720, 2.0f, "0,0,0,0"},
    {"LargePhone", 2796, 1290, 3.0f, "177,0,177,63"},
    {"Tablet", 2048, 1536, 2.0f, "0,0,0,0"},
};

const Screen kScreens[] = {
    {"Title", "Intro", 60, ""},
    {"TitleRecords", "Intro", 60, "", "--date 2027-01-01", nullptr, true},
    {"Tutorial", "Ingame", 20, ""},
    {"Play", "Ingame", 400, "30 press OnClickTutorialExit\n"},
    {"Pause", "Ingame", 90, "30 press OnClickTutorialExit\n60 press OnClickOption\n"},
    {"PauseSettings", "Ingame", 90,
     "30 press OnClickTutorialExit\n60 press OnClickOption\n70 press OnClickSettings\n"},
    {"PauseQuit", "Ingame", 90,
     "30 press OnClickTutorialExit\n60 press OnClickOption\n70 press OnClickQuit\n"},
    {"TitleSettings", "Intro", 60, "30 press OnClickSettings\n"},
    {"TitleQuit", "Intro", 60, "30 key-down escape\n31 key-up escape\n"},
    {"Won", "AffirmationResult", 300, ""},
    {"Lost", "DenialResult", 300, ""},
    {"Credits", "Credit", 60, ""},
    // After a real game, with its figures: left alone, the air runs out long before this.
    {"LostGame", "Ingame", 6000, "30 press OnClickTutorialExit\n"},
    {"Opening", "Display", 200, ""},
    {"DailyWon", "Intro", 330, kDailyWonInput, "--autopilot --date 2027-01-01",
     "AffirmationResult"},
    {"DailyLost", "Intro", 200, kDailyLostInput, "--date 2027-01-01", "DenialResult"},
};

struct Rect {
  float X, Y, W, H;
  bool Inside(const Rect& outer) const {
    constexpr float kSlack = 0.5f;
    return X >= outer.X - kSlack && Y >= outer.Y - kSlack && X + W <= outer.X + outer.W + kSlack &&
           Y + H <= outer.Y + outer.H + kSlack;
  }
  bool Overlaps(const Rect& other) const {
    return X < other.X + other.W && other.X < X + W && Y < other.Y + other.H && other.Y < Y + H;
  }
};

Rect RectOf(const nlohmann::json& object) {
  const nlohmann::json& r = object["screenRect"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool Has(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& component : object["components"])
    if (component["type"] == type) return true;
  return false;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The air, the rescue count and the clock: read at a glance mid-flight.
bool IsHudFigure(const std::string& path) {
  return EndsWith(path, "AirGauge/Number") || EndsWith(path, "RescueHud/Count") ||
         EndsWith(path, "RescueHud/Time");
}

// The arrows' distance labels are placed each frame beside their arrows, by rules of their own.
bool FollowsAnArrow(const std::string& path) {
  return path.find("/Indicators/") != std::string::npos;
}

// The canvas an object is drawn on: its path up to the canvas.
std::string CanvasOf(const std::string& path) {
  const auto at = path.find("/Canvas");
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

// The panel a text sits in: the canvas's child that holds it; nothing for a text on the canvas
// itself, whose box may reach over its neighbours' while its letters do not.
std::string PanelOf(const std::string& path) {
  const auto at = path.find("/Canvas/");
  if (at == std::string::npos) return std::string();
  const auto end = path.find('/', at + 8);
  return end == std::string::npos ? std::string() : path.substr(0, end);
}

// A popup's dimming backdrop: a drawn image over the whole screen, which takes every press on
// what its canvas drew before it.
bool CoversTheScreen(const nlohmann::json& object, const Rect& whole) {
  if (object["active"] != true || !object.contains("screenRect")) return false;
  const Rect rect = RectOf(object);
  if (rect.W < whole.W || rect.H < whole.H) return false;
  for (const nlohmann::json& component : object["components"])
    if (component["type"] == "Image" && component["fields"]["color"][3].get<float>() > 0.0f)
      return true;
  return false;
}

// Per canvas, the index of the last object that covers the whole screen (-1: none).
std::map<std::string, int> LastCovers(const nlohmann::json& objects, const Rect& whole) {
  std::map<std::string, int> last;
  for (int i = 0; i < static_cast<int>(objects.size()); ++i)
    if (CoversTheScreen(objects[i], whole)) last[CanvasOf(objects[i]["path"])] = i;
  return last;
}

using Case = std::tuple<Device, Screen>;

class PhoneLayoutTest : public VoidriftTest::PlayFixture,
                        public ::testing::WithParamInterface<Case> {
 protected:
  nlohmann::json Run() {
    const auto& [device, screen] = GetParam();
    const fs::path input = DumpFile(0).parent_path() / "layout-input.txt";
    std::ofstream(input) << screen.Input;
    const fs::path user = DumpFile(0).parent_path() / "user";
    fs::remove_all(user);
    if (screen.Records) {
      fs::create_directories(user / "voidrift");
      std::ofstream(user / "voidrift" / "best-time") << "3599.900\n";
      std::ofstream(user / "voidrift" / "daily-best") << "2027-01-01 3599.900\n";
    }
    const VoidriftTest::ScopedEnvironment home("XDG_DATA_HOME", user.string());
    const std::string game = "--headless --seed 3 --data " + std::string(VOIDRIFT_DATA_DIR) +
                             " --start " + screen.State + " " +
                             VoidriftTest::ScreenOptions(device) + " --input " + input.string() +
                             " " + screen.Arguments;
    std::uint64_t frame = screen.Frame;
    if (screen.After) frame += EnteredAt(game, screen.After);
    const fs::path dump = DumpFile(frame);
    const VoidriftTest::CommandRun run =
        VoidriftTest::RunGame(game + " --frames " + std::to_string(frame) + " --dump " +
                              std::to_string(frame) + ":" + dump.string() + " 2>&1");
    EXPECT_EQ(run.Status, 0) << run.Output;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
  }

  // The frame the game enters `state` in, from the trace of a run of it.
  std::uint64_t EnteredAt(const std::string& game, const std::string& state) {
    const fs::path trace = DumpFile(0).parent_path() / "probe.jsonl";
    const VoidriftTest::CommandRun run =
        VoidriftTest::RunGame(game + " --trace " + trace.string() + " 2>&1");
    EXPECT_EQ(run.Status, 0) << run.Output;
    const std::uint64_t frame = VoidriftTest::FrameEntering(trace, state);
    if (frame == 0) ADD_FAILURE() << state << " was never entered";
    return frame;
  }
};

TEST_P(PhoneLayoutTest, TargetsAndTextsAreBigEnoughAndInView) {
  const nlohmann::json scene = Run();
  ASSERT_TRUE(scene.is_object());
  const float ratio = scene["screen"]["pixelRatio"].get<float>();
  const auto size = scene["screen"]["size"];
  const auto safe = scene["screen"]["safeArea"];
  const Rect whole{0.0f, 0.0f, size[0].get<float>(), size[1].get<float>()};
  const Rect safeArea{safe[0].get<float>(), safe[1].get<float>(),
                      whole.W - safe[0].get<float>() - safe[2].get<float>(),
                      whole.H - safe[1].get<float>() - safe[3].get<float>()};
  std::vector<std::pair<std::string, Rect>> buttons;
  std::vector<std::pair<std::string, Rect>> shownTexts;
  int texts = 0;
  const nlohmann::json& objects = scene["objects"];
  const std::map<std::string, int> covers = LastCovers(objects, whole);
  for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
    const nlohmann::json& object = objects[i];
    if (object["active"] != true || !object.contains("screenRect")) continue;
    const std::string path = object["path"];
    // Under an open popup: neither tapped nor read.
    if (const auto cover = covers.find(CanvasOf(path)); cover != covers.end() && i < cover->second)
      continue;
    const Rect rect = RectOf(object);
    if (Has(object, "Button")) {
      EXPECT_GE(rect.W / ratio, kLeastTarget) << path;
      EXPECT_GE(rect.H / ratio, kLeastTarget) << path;
      EXPECT_TRUE(rect.Inside(safeArea)) << path << " reaches out of the safe area";
      for (const auto& [other, placed] : buttons)
        EXPECT_FALSE(rect.Overlaps(placed)) << path << " covers " << other;
      buttons.emplace_back(path, rect);
    }
    for (const nlohmann::json& component : object["components"]) {
      if (component["type"] != "Text" || component["fields"]["text"] == "") continue;
      ++texts;
      if (!FollowsAnArrow(path)) shownTexts.emplace_back(path, rect);
      const float points = component["pixelSize"].get<float>() / ratio;
      EXPECT_GE(points, IsHudFigure(path) ? kLeastHudFigure : kLeastText) << path;
      if (!FollowsAnArrow(path)) {
        EXPECT_TRUE(rect.Inside(safeArea)) << path << " reaches out of the safe area";
      }
    }
  }
  EXPECT_GT(texts, 0) << "the screen shows some text";
  // No panel's text lies over another panel's.
  for (std::size_t i = 0; i < shownTexts.size(); ++i)
    for (std::size_t k = i + 1; k < shownTexts.size(); ++k) {
      const std::string panel = PanelOf(shownTexts[i].first);
      const std::string other = PanelOf(shownTexts[k].first);
      if (panel.empty() || other.empty() || panel == other) continue;
      EXPECT_FALSE(shownTexts[i].second.Overlaps(shownTexts[k].second))
          << shownTexts[i].first << " and " << shownTexts[k].first << " overlap";
    }
  // No button lies over a text that is not its own label.
  for (const auto& [text, at] : shownTexts)
    for (const auto& [button, placed] : buttons)
      if (!text.starts_with(button + "/")) {
        EXPECT_FALSE(at.Overlaps(placed)) << button << " covers " << text;
      }
}

INSTANTIATE_TEST_SUITE_P(Screens, PhoneLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kDevices),
                                            ::testing::ValuesIn(kScreens)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).Name) +
                                  std::get<1>(info.param).Name;
                         });

}  // namespace
