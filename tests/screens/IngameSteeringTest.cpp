/*
 * Runs the in-game screen headlessly and checks how pointer and key input becomes steering bits: 1
 * for the left half, 2 for the right, 3 for both. A table of cases drives one parameterised test,
 * which records what the screen sends through its touch delegate in a frame. Two further tests
 * keep just the latest report, to check a released touch and a screen of another width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Callback.h"
#include "framework/PrefabPath.h"
#include "screens/Ingame.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using engine::InputEvent;
using engine::MouseButton;

// At the default 1280 x 720 screen the middle is x = 640.
struct SteeringCase {
  const char* Name;
  std::vector<InputEvent> Input;
  int TouchReport;  // the first report of the frame
  int FinalReport;  // the second, the one the play state keeps
};

// Mouse and key input shows up in the second report alone, so those rows begin with 0. The second
// value is the bitwise union: a touch on the left (1) with the mouse on the right (2) gives 1,
// then 3. The middle pixel counts as left, so x = 640 gives 1 and x = 641 gives 2.
std::vector<SteeringCase> Cases() {
  const auto Touch = TestRuntime::TouchDown;
  const auto Mouse = TestRuntime::MouseDown;
  const auto Key = TestRuntime::KeyDown;
  return {
      {"Nothing", {}, 0, 0},
      {"TouchLeft", {Touch({100, 300}, 1)}, 1, 1},
      {"TouchRight", {Touch({1000, 300}, 1)}, 2, 2},
      {"TouchBothHalves", {Touch({100, 300}, 1), Touch({1000, 300}, 2)}, 3, 3},
      {"TouchExactlyOnTheMiddleIsLeft", {Touch({640, 300}, 1)}, 1, 1},
      {"TouchJustRightOfTheMiddle", {Touch({641, 300}, 1)}, 2, 2},
      {"MouseLeft", {Mouse({100, 300}, MouseButton::Left)}, 0, 1},
      {"MouseRight", {Mouse({1000, 300}, MouseButton::Left)}, 0, 2},
      {"MouseExactlyOnTheMiddleIsLeft", {Mouse({640, 300}, MouseButton::Left)}, 0, 1},
      {"SecondaryButtonIsBoth", {Mouse({100, 300}, MouseButton::Right)}, 0, 3},
      {"SecondaryWinsOverPrimaryOnOneSide",
       {Mouse({1000, 300}, MouseButton::Left), Mouse({1000, 300}, MouseButton::Right)},
       0,
       3},
      {"TouchLeftAndMouseRightMakeBoth",
       {Touch({100, 300}, 1), Mouse({1000, 300}, MouseButton::Left)},
       1,
       3},
      {"TouchAndMouseOnTheSameSide",
       {Touch({1000, 300}, 1), Mouse({900, 300}, MouseButton::Left)},
       2,
       2},
      {"KeyAIsTheLeftHalf", {Key("a")}, 0, 1},
      {"KeyDIsTheRightHalf", {Key("d")}, 0, 2},
      {"KeyWIsBothHalves", {Key("w")}, 0, 3},
      {"KeysAAndDTogetherAreBothHalves", {Key("a"), Key("d")}, 0, 3},
      {"KeyDWithATouchOnTheLeftIsBoth", {Touch({100, 300}, 1), Key("d")}, 1, 3},
      {"ArrowKeysDoNotSteer", {Key("left"), Key("up"), Key("right")}, 0, 0},
      {"SpaceDoesNotSteer", {Key("space")}, 0, 0},
      // The pause button sits in the top-right corner: pressing it turns nobody.
      {"TouchOnThePauseButtonDoesNotSteer", {Touch({1228, 52}, 1)}, 0, 0},
      {"MouseOnThePauseButtonDoesNotSteer", {Mouse({1228, 52}, MouseButton::Left)}, 0, 0},
      {"TouchBesideThePauseButtonSteers", {Touch({1228, 140}, 1)}, 2, 2},
  };
}

class IngameSteeringTest : public ::testing::TestWithParam<SteeringCase> {};

// Comparing whole vectors fixes the number and order of the reports as well as their values: a
// third report in a frame, or the two swapped where they differ, fails the test.
TEST_P(IngameSteeringTest, ReportsTouchBitsThenTheUnionWithTheMouse) {
  TestRuntime rt{ScreenSetup()};
  auto& screen = Instantiate<Voidrift::UI::Ingame>(rt, GameClient::PrefabPath::UI_INGAME);
  // As in play: the tutorial's shade no longer covers the pause button.
  screen.CloseTutorialPopup();
  std::vector<int> reports;
  screen.TouchDelegate += GameClient::Callback<int>::Named(
      "record", [&reports](const int& bits) { reports.push_back(bits); });
  rt.Frame();
  // The frame without input has reported too; left in, its values would stand ahead of the two
  // under test.
  reports.clear();

  rt.Frame(GetParam().Input);
  EXPECT_EQ(reports, (std::vector<int>{GetParam().TouchReport, GetParam().FinalReport}));

  // Held input keeps steering in the frames that follow.
  reports.clear();
  rt.Frame();
  EXPECT_EQ(reports, (std::vector<int>{GetParam().TouchReport, GetParam().FinalReport}));
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Input, IngameSteeringTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(IngameSteering, ReleasingATouchStopsTheSteering) {
  TestRuntime rt{ScreenSetup()};
  auto& screen = Instantiate<Voidrift::UI::Ingame>(rt, GameClient::PrefabPath::UI_INGAME);
  // No steering value is -1, so a delegate that is never called fails the first check.
  int last = -1;
  screen.TouchDelegate +=
      GameClient::Callback<int>::Named("last", [&last](const int& bits) { last = bits; });
  rt.Frame({TestRuntime::TouchDown({1000, 300}, 4)});
  EXPECT_EQ(last, 2);
  // The id must match the touch pressed above, 4.
  rt.Frame({TestRuntime::TouchUp(4)});
  EXPECT_EQ(last, 0);
}

TEST(IngameSteering, TheMiddleFollowsTheScreenWidth) {
  TestRuntime rt{ScreenSetup()};
  // The size is set before the screen is created and puts the middle at 800 / 2 = 400.
  rt.Rt.Screen().Width = 800;
  rt.Rt.Screen().Height = 600;
  auto& screen = Instantiate<Voidrift::UI::Ingame>(rt, GameClient::PrefabPath::UI_INGAME);
  int last = -1;
  screen.TouchDelegate +=
      GameClient::Callback<int>::Named("last", [&last](const int& bits) { last = bits; });
  rt.Frame({TestRuntime::TouchDown({500, 300}, 1)});
  EXPECT_EQ(last, 2);  // right of 400, though left of 640
}

}  // namespace
}  // namespace ScreensTest
