/*
 * Checks how ParseCommandLine turns arguments into Options, and the usage text built from the same
 * AppInfo. The engine's options land in typed fields, while those the app declares are read by
 * name through Has and Value. Bad input is reported by throwing CommandLineError, whose text is
 * compared with a table of faulty lines. The tests share kApp, which declares one flag and one
 * option with a value.
 */
#include "engine/shell/CommandLine.h"

#include <gtest/gtest.h>

#include "tests/CaseName.h"

namespace engine {
namespace {

// An app with a flag and an option that takes a value, as the game hands its own in.
const AppInfo kApp{
    "someapp", "Some App", {{"--wings", "", "fly"}, {"--level", "N", "start there"}}};

TEST(CommandLine, ReadsEveryOption) {
  // --wings declares no value name, so the --level after it is read as the next option and not as
  // its value.
  const Options o = ParseCommandLine({"--headless",   "--frames",      "12",       "--dt",
                                      "0.02",         "--seed",        "7",        "--size",
                                      "800x600",      "--data",        "d",        "--input",
                                      "i.txt",        "--log",         "-",        "--trace",
                                      "t.jsonl",      "--dump",        "3:s.json", "--screenshot",
                                      "4:p.png",      "--wings",       "--level",  "3",
                                      "--render-all", "--pixel-ratio", "2.5",      "--safe-area",
                                      "10,0,20,30"},
                                     kApp);
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(o.Frames, 12u);
  EXPECT_FLOAT_EQ(o.Dt, 0.02f);
  // Tells a given --dt apart from the default, which the number alone could not do if the user
  // passed the default value.
  EXPECT_TRUE(o.DtGiven);
  EXPECT_EQ(o.Seed, 7u);
  EXPECT_EQ(o.Width, 800);
  EXPECT_EQ(o.Height, 600);
  EXPECT_EQ(o.DataFolder, "d");
  EXPECT_EQ(o.InputFile, "i.txt");
  EXPECT_EQ(o.LogFile, "-");
  EXPECT_EQ(o.TraceFile, "t.jsonl");
  // ASSERT rather than EXPECT, because the lines below index the vector and must not run when it
  // is empty.
  ASSERT_EQ(o.Dumps.size(), 1u);
  // "3:s.json" splits at the colon into frame 3 and the file s.json.
  EXPECT_EQ(o.Dumps[0].Frame, 3u);
  EXPECT_EQ(o.Dumps[0].File, "s.json");
  ASSERT_EQ(o.Screenshots.size(), 1u);
  EXPECT_EQ(o.Screenshots[0].File, "p.png");
  EXPECT_TRUE(o.Has("--wings"));
  // A flag that was given has an empty string as its value; an option that was not given has no
  // value at all.
  EXPECT_EQ(o.Value("--wings"), "");
  EXPECT_EQ(o.Value("--level"), "3");
  EXPECT_TRUE(o.RenderAll);
  EXPECT_EQ(o.PixelRatio, 2.5f);
  ASSERT_TRUE(o.SafeArea);
  EXPECT_EQ(o.SafeArea->Left, 10);
  EXPECT_EQ(o.SafeArea->Top, 0);
  EXPECT_EQ(o.SafeArea->Right, 20);
  EXPECT_EQ(o.SafeArea->Bottom, 30);
  EXPECT_EQ(o.App.Title, "Some App");
}

TEST(CommandLine, DefaultsMatchTheDocumentedOnes) {
  const Options o = ParseCommandLine({}, kApp);
  EXPECT_FALSE(o.Headless);
  // No frame count is stored as an empty optional, not as 0, which --frames refuses.
  EXPECT_FALSE(o.Frames);
  EXPECT_FLOAT_EQ(o.Dt, 1.0f / 60.0f);
  EXPECT_FALSE(o.DtGiven);
  EXPECT_EQ(o.Width, 1280);
  EXPECT_EQ(o.Height, 720);
  EXPECT_FALSE(o.Has("--wings"));
  EXPECT_FALSE(o.Value("--level"));
  EXPECT_FALSE(o.RenderAll);
  // Unless given, the window's platform says; a headless run takes 1 and no unsafe edges.
  EXPECT_FALSE(o.PixelRatio);
  EXPECT_FALSE(o.SafeArea);
}

// The usage line carries the app's name, and its options follow the engine's in their columns.
TEST(CommandLine, UsageNamesTheAppAndListsItsOptions) {
  const std::string usage = Usage(kApp);
  // rfind with position 0 can match only at the start, so this tests that the text begins with the
  // usage line.
  EXPECT_EQ(usage.rfind("usage: someapp [options]\n", 0), 0u) << usage;
  EXPECT_NE(usage.find("\n  --render-all          headless"), std::string::npos) << usage;
  // Descriptions start in one column: after the indent, the name and value are padded to 22
  // characters. "--wings" takes 15 spaces, "--level N" takes 13 and "--render-all" takes 10.
  EXPECT_NE(usage.find("\n  --wings               fly\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("\n  --level N             start there\n"), std::string::npos) << usage;
}

struct BadLine {
  std::vector<std::string> args;
  std::string expected;  // the message must name the option and what is wrong
};

class CommandLineErrors : public testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, NameTheOption) {
  try {
    ParseCommandLine(GetParam().args, kApp);
    // Reached when the parser returns without throwing, so a line that is wrongly accepted fails
    // the test.
    FAIL() << "accepted";
  } catch (const CommandLineError& e) {
    // Searches for a part of the message, so the table can leave out the end of a longer text.
    EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
  }
}

// Rows cover unknown options, missing values, unreadable values and values out of range. "0x720"
// is of the last kind: it has the WxH form with a width of 0 and is not read as a hexadecimal
// number.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    testing::Values(
        BadLine{{"--fly"}, "--fly: unknown option"},
        BadLine{{"--level"}, "--level: a value is missing"},
        BadLine{{"--frames"}, "--frames: a value is missing"},
        BadLine{{"--frames", "ten"}, "--frames: \"ten\" is not a frame number"},
        BadLine{{"--frames", "0"}, "--frames: frames are numbered from 1"},
        BadLine{{"--dt", "-1"}, "--dt: -1 is not a positive"},
        BadLine{{"--seed", "x1"}, "--seed: \"x1\" is not a whole number"},
        BadLine{{"--size", "1280"}, "--size: \"1280\" is not WxH"},
        BadLine{{"--size", "0x720"}, "--size: 0x720 is outside"},
        BadLine{{"--pixel-ratio", "0"}, "--pixel-ratio: 0 is outside 0.5 to 8"},
        BadLine{{"--pixel-ratio", "x"}, "--pixel-ratio: \"x\" is not a number"},
        BadLine{{"--safe-area", "1,2,3"}, "--safe-area: \"1,2,3\" is not LEFT,TOP"},
        BadLine{{"--safe-area", "1,2,3,-4"}, "--safe-area: 1,2,3,-4 has an edge outside"},
        BadLine{{"--dump", "frame.json"}, "--dump: \"frame.json\" is not FRAME:FILE"},
        BadLine{{"--screenshot", "x:a.png"}, "--screenshot: \"x\" is not a frame number"}),
    [](const testing::TestParamInfo<BadLine>& info) {
      // The arguments become the case's name, joined as in " --frames ten". GoogleTest wants these
      // names unique and made of letters, digits and underscores, so two rows must not give the
      // same name.
      std::string line;
      for (const std::string& arg : info.param.args) line += " " + arg;
      return VoidriftTest::CaseName(line);
    });

}  // namespace
}  // namespace engine
