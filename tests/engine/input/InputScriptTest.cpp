/*
 * Checks the text form of scripted input: a verb line becomes one step on its frame, a malformed
 * line throws an error that names its source and line, and steps sharing a frame keep their order
 * in the text. Two tables feed two parameterized tests, so a further verb or kind of bad line is
 * one more row. Handler names are checked apart from parsing: Parse accepts a press of an unknown
 * handler, and CheckPresses later compares the names with the bound ones it is given.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// One script line on frame 7 and the step it must give. What the verb does not carry is still
// compared, so those fields hold the event's defaults: position 0, 0, the left button and empty
// texts.
struct VerbCase {
  const char* Line;
  Kind Type;
  long long Id;
  glm::vec2 Position;
  MouseButton Button;
  const char* Key;
  const char* Handler;
};

class VerbTest : public ::testing::TestWithParam<VerbCase> {};

TEST_P(VerbTest, ParsesIntoItsEvent) {
  const VerbCase& c = GetParam();
  // The comment line in front must add no step of its own, which the count of one below would
  // show.
  const InputScript script = InputScript::Parse(std::string("# header\n") + c.Line, "s.txt");
  ASSERT_EQ(script.LastFrame(), 7u);
  const auto* steps = script.StepsFor(7);
  // A frame without steps gives a null pointer, so this stops the test before front() is reached.
  ASSERT_TRUE(steps && steps->size() == 1);
  const ScriptedStep& step = steps->front();
  EXPECT_EQ(step.Event.Type, c.Type);
  EXPECT_EQ(step.Event.Id, c.Id);
  EXPECT_EQ(step.Event.Position, c.Position);
  EXPECT_EQ(step.Event.Button, c.Button);
  EXPECT_EQ(step.Event.Key, c.Key);
  // A press carries its handler here, next to an event of type TouchDown whose position stays 0,
  // 0.
  EXPECT_EQ(step.PressHandler, c.Handler);
}

constexpr auto L = MouseButton::Left;
constexpr auto R = MouseButton::Right;

INSTANTIATE_TEST_SUITE_P(
    Verbs, VerbTest,
    ::testing::Values(
        VerbCase{"7 touch-down 3 10.5 20", Kind::TouchDown, 3, {10.5f, 20}, L, "", ""},
        VerbCase{"7 touch-move 3 11 -2", Kind::TouchMove, 3, {11, -2}, L, "", ""},
        VerbCase{"7 touch-up 3", Kind::TouchUp, 3, {0, 0}, L, "", ""},
        VerbCase{"7 mouse-down right 5 6", Kind::MouseDown, 0, {5, 6}, R, "", ""},
        VerbCase{"7 mouse-move 640 360", Kind::MouseMove, 0, {640, 360}, L, "", ""},
        VerbCase{"7 mouse-up left", Kind::MouseUp, 0, {0, 0}, L, "", ""},
        VerbCase{"7 key-down space", Kind::KeyDown, 0, {0, 0}, L, "space", ""},
        VerbCase{"7 key-up escape  # done", Kind::KeyUp, 0, {0, 0}, L, "escape", ""},
        // Key names in any case, as the window gives them.
        VerbCase{"7 key-down M", Kind::KeyDown, 0, {0, 0}, L, "m", ""},
        VerbCase{"7 key-up Escape", Kind::KeyUp, 0, {0, 0}, L, "escape", ""},
        VerbCase{"7 key-down LEFT", Kind::KeyDown, 0, {0, 0}, L, "left", ""},
        VerbCase{"7 key-down f12", Kind::KeyDown, 0, {0, 0}, L, "f12", ""},
        VerbCase{"7 focus-lost", Kind::FocusLost, 0, {0, 0}, L, "", ""},
        VerbCase{"7 focus-gained\r", Kind::FocusGained, 0, {0, 0}, L, "", ""},
        VerbCase{"7 press OnClickStart", Kind::TouchDown, 0, {0, 0}, L, "", "OnClickStart"}));

struct MalformedCase {
  const char* Line;
  const char* Says;
};

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, NamesTheSourceAndTheLine) {
  const std::string text = std::string("1 key-down left\n\n# a comment\n") + GetParam().Line + "\n";
  try {
    InputScript::Parse(text, "run.input");
    ADD_FAILURE() << "parsed";
  } catch (const InputScriptError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(message.rfind("run.input:4: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().Says), std::string::npos) << message;
  }
}

// Frame 0 is refused, so the first usable frame is 1. The words nan, -inf and INFINITY are refused
// as coordinates although common number parsers accept them, and the message quotes the text as it
// was written.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedTest,
    ::testing::Values(
        MalformedCase{"5", "expected"}, MalformedCase{"0 key-down a", "frame"},
        MalformedCase{"x key-down a", "frame"}, MalformedCase{"-3 key-down a", "frame"},
        MalformedCase{"2 jump", "unknown verb"},
        MalformedCase{"2 touch-down 1 2", "touch-down ID X Y"},
        MalformedCase{"2 touch-down a 1 2", "finger"}, MalformedCase{"2 mouse-move 1 y", "\"y\""},
        MalformedCase{"2 mouse-move nan 1", "\"nan\""},
        MalformedCase{"2 touch-down 1 1 -inf", "\"-inf\""},
        MalformedCase{"2 mouse-down left INFINITY 3", "\"INFINITY\""},
        MalformedCase{"2 mouse-down middle 1 2", "middle"},
        MalformedCase{"2 key-up", "key-up NAME"}, MalformedCase{"2 focus-lost now", "focus-lost"},
        MalformedCase{"2 press", "press HANDLER"},
        MalformedCase{"2 key-down NoSuchKey", "unknown key \"NoSuchKey\""},
        MalformedCase{"2 key-up shift", "unknown key \"shift\""}));

TEST(InputScriptTest, APressOfAHandlerNoButtonIsBoundToNamesItsLine) {
  const InputScript script =
      InputScript::Parse("1 press OnClickStart\n# wait\n40 press NoSuchHandler\n", "run.input");
  EXPECT_NO_THROW(script.CheckPresses({"OnClickStart", "NoSuchHandler"}));
  try {
    script.CheckPresses({"OnClickStart", "OnClickQuit"});
    ADD_FAILURE() << "accepted";
  } catch (const InputScriptError& e) {
    EXPECT_STREQ(e.what(), "run.input:3: press NoSuchHandler: no button is bound to that handler");
  }
}

TEST(InputScriptTest, StepsOfOneFrameKeepTheirOrder) {
  const InputScript script =
      InputScript::Parse("3 key-down up\n3 key-down left\n9 key-up up\n", "s");
  const auto* steps = script.StepsFor(3);
  ASSERT_TRUE(steps && steps->size() == 2);
  EXPECT_EQ((*steps)[0].Event.Key, "up");
  EXPECT_EQ((*steps)[1].Event.Key, "left");
  // Frame 4 lies between two frames that have steps and still gives null, not the steps of a
  // neighbour.
  EXPECT_EQ(script.StepsFor(4), nullptr);
  EXPECT_EQ(script.LastFrame(), 9u);
}

}  // namespace
}  // namespace engine
