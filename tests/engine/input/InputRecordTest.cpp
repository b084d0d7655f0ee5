// A record's text is an input script that gives back the frames and the events it was made of,
// and a record that would play wrong is refused with its place.

#include "engine/input/InputRecord.h"

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "tests/CaseName.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Leaves the pixel ratio and insets at their defaults; a ratio of 1 is expected back for such a
// screen.
ScreenSize Screen(int width, int height) {
  ScreenSize screen;
  screen.Width = width;
  screen.Height = height;
  return screen;
}

// The position matters for touches that go down or move. For a lifted finger the tests pass a zero
// position.
InputEvent Touch(Kind kind, long long id, glm::vec2 at) {
  InputEvent event{};
  event.Type = kind;
  event.Id = id;
  event.Position = at;
  return event;
}

TEST(InputRecord, ItsTextGivesBackItsFramesScreensAndEvents) {
  InputRecord record;
  // Frame 1 played one step; frame 2 was too short for one (no input phase); frame 3 played 20.
  record.BeginFrame(1, 1, Screen(1280, 720));
  // Neither coordinate is a short decimal in binary, and 719.99994 lies next to 720, so text with
  // too few digits would give back another float.
  const InputEvent down = Touch(Kind::TouchDown, 5, {0.1f, 719.99994f});
  record.Add(down);
  // Frame 2 is never begun, so the text has to fill the gap with a frame of 0 steps.
  record.BeginFrame(3, 20, Screen(1280, 720));
  InputEvent key{};
  key.Type = Kind::KeyDown;
  key.Key = "space";
  record.Add(key);
  // A phone: its pixel ratio and notch matter to the layout as much as its size.
  const ScreenSize phone{2532, 1170, 3.0f, {141, 0, 141, 63}};
  // The screen changes at frame 4 and then stays the same to the end, one step in each frame.
  for (std::uint64_t frame = 4; frame <= 300; ++frame) record.BeginFrame(frame, 1, phone);
  record.Add(Touch(Kind::TouchUp, 5, {}));

  // The text gets the seed, the data hash and the last frame to include. Parsing it back is the
  // actual test, and the name "record" is only used to report places.
  const InputScript script = InputScript::Parse(record.Text(42, "00ff", 300), "record");
  EXPECT_EQ(script.Seed(), 42u);
  EXPECT_EQ(script.DataHash(), "00ff");
  ASSERT_EQ(script.TimedFrames(), 300u);
  EXPECT_EQ(script.StepsOf(1), 1);
  EXPECT_EQ(script.StepsOf(2), 0);
  EXPECT_EQ(script.StepsOf(3), 20);
  EXPECT_EQ(script.StepsOf(300), 1);
  // Past the last timed frame there is no number of steps at all, which differs from the 0 of
  // frame 2.
  EXPECT_FALSE(script.StepsOf(301));
  ASSERT_TRUE(script.ScreenAt(1) && script.ScreenAt(3) && script.ScreenAt(300));
  EXPECT_EQ(script.ScreenAt(3)->Width, 1280);
  EXPECT_EQ(script.ScreenAt(3)->PixelRatio, 1.0f);
  // Frame 4 is the first with the phone's screen, while frame 3 above still has the earlier one.
  const ScreenSize back = *script.ScreenAt(4);
  EXPECT_EQ(back.Width, 2532);
  EXPECT_EQ(back.Height, 1170);
  EXPECT_EQ(back.PixelRatio, 3.0f);
  EXPECT_EQ(back.Safe.Left, 141);
  EXPECT_EQ(back.Safe.Right, 141);
  EXPECT_EQ(back.Safe.Bottom, 63);
  // StepsFor gives the script's entries for a frame, here the recorded events, while StepsOf gives
  // how many game steps the frame played.
  const auto* first = script.StepsFor(1);
  ASSERT_TRUE(first && first->size() == 1);
  // Positions come back to the last bit, so a replay touches the same place.
  EXPECT_EQ(first->front().Event.Position, down.Position);
  EXPECT_EQ(first->front().Event.Id, 5);
  const auto* third = script.StepsFor(3);
  ASSERT_TRUE(third && third->size() == 1);
  EXPECT_EQ(third->front().Event.Key, "space");
  const auto* last = script.StepsFor(300);
  ASSERT_TRUE(last && last->size() == 1);
  EXPECT_EQ(last->front().Event.Type, Kind::TouchUp);
}

TEST(InputRecord, StopsAtTheFrameAskedFor) {
  InputRecord record;
  record.BeginFrame(1, 1, Screen(100, 100));
  record.BeginFrame(2, 1, Screen(100, 100));
  record.Add(Touch(Kind::TouchDown, 1, {1, 1}));
  // Asks for frame 1 only, so frame 2 and its touch are left out. The script has one timed frame
  // and no events.
  const InputScript script = InputScript::Parse(record.Text(1, "ab", 1), "record");
  EXPECT_EQ(script.TimedFrames(), 1u);
  EXPECT_TRUE(script.Empty());
}

// One text that has to be refused, with the start of the message expected for it.
struct BrokenRecord {
  std::string Name;
  std::string Text;
  std::string Says;  // the message begins with the place, then says this
};

std::vector<BrokenRecord> BrokenRecords() {
  const std::string head = "seed 3\ndata 00ff\n1 screen 1280 720\n";
  // A steps line holds one character for each frame in a row: "1 steps 11" covers frames 1 and 2.
  // The next such line has to begin at frame 3, and an event at frame 3 without one comes too
  // late.
  return {
      {"frames going backwards", head + "1 steps 1111\n3 touch-down 1 5 5\n2 touch-up 1\n",
       "r:6: frame 2 comes after frame 3"},
      {"a finger lifted that was never put down", head + "1 steps 1111\n2 touch-up 4\n",
       "r:5: finger 4 was never put down"},
      {"a finger moved that was never put down", head + "1 steps 1111\n2 touch-move 9 1 1\n",
       "r:5: finger 9 was never put down"},
      {"a finger moved after it was lifted",
       head + "1 steps 1111\n2 touch-down 9 1 1\n3 touch-up 9\n4 touch-move 9 2 2\n",
       "r:7: finger 9 was never put down"},
      {"an event after the last timed frame", head + "1 steps 11\n3 key-down a\n",
       "r:5: frame 3 is after the record's last timed frame, 2"},
      {"frame times that skip frames", head + "1 steps 11\n5 steps 11\n",
       "r:5: frame times must go on from frame 3"},
      {"frame times that start late", "seed 3\n2 steps 11\n",
       "r:2: frame times must go on from frame 1"},
      {"a step code past twenty", head + "1 steps 11l\n", "r:4: \"l\" is not a number of steps"},
      {"a screen of no size", "1 screen 0 720\n1 steps 1\n", "r:1: screen side \"0\""},
      {"a screen of no pixel ratio", "1 screen 10 10 0\n1 steps 1\n", "r:1: pixel ratio \"0\""},
      {"a screen with half its insets", "1 screen 10 10 1 0 0\n1 steps 1\n",
       "r:1: expected \"F screen W H"},
      {"a negative inset", "1 screen 10 10 1 0 -1 0 0\n1 steps 1\n", "r:1: safe inset \"-1\""},
      {"a screen named late", "1 steps 111\n2 screen 100 100\n",
       "r: a record names its screen from frame 1"},
      {"two seeds", "seed 3\nseed 4\n1 steps 1\n", "r:2: \"4\" is not the one seed"},
      {"a data hash that is not hexadecimal", "data 00FG\n1 steps 1\n",
       "r:1: \"00FG\" is not the one data hash"},
  };
}

class BrokenRecordTest : public ::testing::TestWithParam<BrokenRecord> {};

TEST_P(BrokenRecordTest, IsRefusedNamingThePlace) {
  try {
    InputScript::Parse(GetParam().Text, "r");
    // Runs only when no error was thrown, so a record accepted by mistake fails the test.
    ADD_FAILURE() << "parsed";
  } catch (const InputScriptError& e) {
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the expected text.
    EXPECT_EQ(std::string(e.what()).rfind(GetParam().Says, 0), 0u) << e.what();
  }
}

// The readable names contain spaces, which GoogleTest does not take in a test name, so they pass
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Records, BrokenRecordTest, ::testing::ValuesIn(BrokenRecords()),
                         [](const auto& info) { return VoidriftTest::CaseName(info.param.Name); });

// Without a steps line no frame is timed, and the order and finger rules tested above do not
// apply. The last frame is the highest one named, 9, although frame 2 is written after it.
TEST(InputRecord, APlainScriptMayStillGoBackAndLiftAnyFinger) {
  // Hand-written scripts keep their old freedom: only records are held to a record's rules.
  const InputScript script = InputScript::Parse("9 touch-up 4\n2 key-down a\n", "s");
  EXPECT_EQ(script.TimedFrames(), 0u);
  EXPECT_EQ(script.LastFrame(), 9u);
}

}  // namespace
}  // namespace engine
