// The happy ending on every size the game is made for, from a scene dump of a won game: the ship,
// panel to panel, stands between the heading and the figures (today's box above them after a
// daily run) and nothing of the results covers it.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/CameraMath.h"
#include "tests/app/PlayRun.h"
#include "tests/engine/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

using VoidriftTest::Device;

struct Game {
  const char* Name;
  const char* Input;
  const char* Arguments;
  const char* Figures;  // the highest box of results under the ship
};

const Device kDevices[] = {
    {"Desktop", 1280, 720, 1.0f, "0,0,0,0"},
    {"Phone", 2532, 1170, 3.0f, "141,0,141,63"},
    {"SmallPhone", 1280, 720, 2.0f, "0,0,0,0"},
    {"Tablet", 2048, 1536, 2.0f, "0,0,0,0"},
};

const Game kGames[] = {
    {"Plain", "", "--seed 1 --start Ingame --autopilot", "Stats"},
    {"Daily", "3 press OnClickDaily\n", "--seed 3 --start Intro --autopilot --date 2027-01-01",
     "Daily"},
};

// Half the height of a ship's solar panel (its box is 1 unit tall).
constexpr float kPanelHalf = 0.5f;
// Frames into the results: the crew aboard, the ship still by the warp.
constexpr std::uint64_t kStanding = 330;

using Case = std::tuple<Device, Game>;

class HappyEndingShot : public VoidriftTest::PlayFixture,
                        public ::testing::WithParamInterface<Case> {
 protected:
  nlohmann::json Run() {
    const auto& [device, game] = GetParam();
    const fs::path input = DumpFile(0).parent_path() / "shot-input.txt";
    std::ofstream(input) << game.Input;
    // A first win each time, in a folder of its own: the records stand as a new player's.
    const fs::path user = DumpFile(0).parent_path() / "user";
    const VoidriftTest::ScopedEnvironment home("XDG_DATA_HOME", user.string());
    const std::string run = "--headless --data " + std::string(VOIDRIFT_DATA_DIR) + " " +
                            VoidriftTest::ScreenOptions(device) + " --input " + input.string() +
                            " " + game.Arguments;
    const fs::path trace = DumpFile(0).parent_path() / "shot-trace.jsonl";
    VoidriftTest::CommandRun probe =
        VoidriftTest::RunGame(run + " --frames 20000 --trace " + trace.string() + " 2>&1");
    EXPECT_EQ(probe.Status, 0) << probe.Output;
    const std::uint64_t won = VoidriftTest::FrameEntering(trace, "AffirmationResult");
    EXPECT_GT(won, 0u) << "the pilot wins";
    fs::remove_all(user);
    const std::uint64_t frame = won + kStanding;
    const fs::path dump = DumpFile(frame);
    const VoidriftTest::CommandRun shot =
        VoidriftTest::RunGame(run + " --frames " + std::to_string(frame) + " --dump " +
                              std::to_string(frame) + ":" + dump.string() + " 2>&1");
    EXPECT_EQ(shot.Status, 0) << shot.Output;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
  }
};

const nlohmann::json* Find(const nlohmann::json& scene, const std::string& path) {
  for (const nlohmann::json& object : scene["objects"])
    if (object["path"] == path) return &object;
  return nullptr;
}

glm::vec3 PositionOf(const nlohmann::json& object) {
  const nlohmann::json& p = object["position"];
  return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

TEST_P(HappyEndingShot, TheShipStandsBetweenTheHeadingAndTheFigures) {
  const auto& [device, game] = GetParam();
  const nlohmann::json scene = Run();
  ASSERT_TRUE(scene.is_object());
  const nlohmann::json* rig = Find(scene, "Main/CameraRig");
  const nlohmann::json* upper = Find(scene, "AffirmationResult/Spaceship/UpperPanel");
  const nlohmann::json* lower = Find(scene, "AffirmationResult/Spaceship/LowerPanel");
  const nlohmann::json* banner = Find(scene, "UI_AffirmationResult/Canvas/Banner");
  const nlohmann::json* figures =
      Find(scene, std::string("UI_AffirmationResult/Canvas/") + game.Figures);
  ASSERT_TRUE(rig && upper && lower && banner && figures);
  ASSERT_EQ((*figures)["active"], true);
  engine::Camera camera;
  for (const nlohmann::json& component : (*rig)["components"])
    if (component["type"] == "Camera") {
      camera.FieldOfView = component["fields"]["fieldOfView"];
      camera.ReferenceAspect = component["fields"]["referenceAspect"];
    }
  // The shot looks straight ahead, as the results hold it.
  const engine::CameraView view(PositionOf(*rig), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), device.Width,
                                device.Height, camera.FieldOfViewFor(device.Width, device.Height));
  const std::optional<glm::vec2> top =
      view.WorldToPixel(PositionOf(*upper) + glm::vec3(0.0f, kPanelHalf, 0.0f));
  const std::optional<glm::vec2> bottom =
      view.WorldToPixel(PositionOf(*lower) - glm::vec3(0.0f, kPanelHalf, 0.0f));
  ASSERT_TRUE(top && bottom);
  const float headingEnds =
      (*banner)["screenRect"][1].get<float>() + (*banner)["screenRect"][3].get<float>();
  const float figuresBegin = (*figures)["screenRect"][1].get<float>();
  EXPECT_LT(bottom->y, figuresBegin) << "the figures cover the lower ship";
  EXPECT_GT(top->y, headingEnds - 0.5f) << "the heading covers the upper ship";
  EXPECT_GT(bottom->y - top->y, 0.08f * static_cast<float>(device.Height)) << "still a ship to see";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HappyEndingShot,
                         ::testing::Combine(::testing::ValuesIn(kDevices),
                                            ::testing::ValuesIn(kGames)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).Name) +
                                  std::get<1>(info.param).Name;
                         });

}  // namespace
