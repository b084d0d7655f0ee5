// Runs the game binary with bad command lines and broken data folders: each must give one clear
// message on standard error and the documented exit status, never a crash.

#include <gtest/gtest.h>

#include "tests/app/RunCommand.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Both output streams: the failures are reported on standard error.
VoidriftTest::CommandRun RunGame(const std::string& arguments) {
  // The text reaches the shell as written, so callers quote what the shell would split or
  // interpret, as the control-character cases do.
  return VoidriftTest::RunGame(arguments + " 2>&1");
}

// Makes an empty folder for one test. The process id keeps runs going on at the same time apart,
// the name keeps the tests of one run apart: a second call with the same name empties the first
// one's folder.
std::filesystem::path Scratch(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("voidrift-app-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  // An ofstream makes no folders and would fail silently, leaving the game to report a missing
  // file instead of the fault under test.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Throughout these tests status 2 means a refused command line or input script, status 3 a data
// folder that cannot be used.
TEST(Binary, UnknownOptionExitsTwoNamingIt) {
  const VoidriftTest::CommandRun out = RunGame("--headless --warp 9");
  EXPECT_EQ(out.Status, 2);
  EXPECT_NE(out.Output.find("--warp: unknown option"), std::string::npos) << out.Output;
}

TEST(Binary, ADayThatIsNoDayExitsTwoNamingIt) {
  // One well-formed date that the calendar lacks (February 2027 has 28 days), one with a two-digit
  // year, and one that is no date at all.
  for (const char* day : {"2027-02-30", "27-01-01", "tomorrow"}) {
    const VoidriftTest::CommandRun run =
        VoidriftTest::RunGame(std::string("--headless --frames 1 --date ") + day + " 2>&1");
    EXPECT_EQ(run.Status, 2) << day;
    EXPECT_NE(run.Output.find(std::string("--date: \"") + day + "\" is not a day"),
              std::string::npos)
        << run.Output;
  }
}

TEST(Binary, BadInputScriptLineExitsTwoNamingTheLine) {
  const auto dir = Scratch("input");
  Write(dir / "input.txt", "# tap\n3 touch-down 1 10 10\n4 touch-sideways 1\n");
  const VoidriftTest::CommandRun out = RunGame("--headless --frames 2 --data " + dir.string() +
                                               " --input " + (dir / "input.txt").string());
  EXPECT_EQ(out.Status, 2);
  EXPECT_NE(out.Output.find("input.txt:3: unknown verb \"touch-sideways\""), std::string::npos)
      << out.Output;
}

TEST(Binary, NonFiniteCoordinateInInputScriptExitsTwoNamingTheLine) {
  const auto dir = Scratch("input-nan");
  // Common number parsers such as strtod accept "nan", so a coordinate that parses must still be
  // checked for being finite.
  Write(dir / "input.txt", "2 touch-down 1 10 10\n3 touch-move 1 nan 10\n");
  const VoidriftTest::CommandRun out =
      RunGame("--headless --frames 2 --input " + (dir / "input.txt").string());
  EXPECT_EQ(out.Status, 2);
  EXPECT_NE(out.Output.find("input.txt:2: \"nan\" is not a finite number"), std::string::npos)
      << out.Output;
}

// An escape sequence in an argument or a script is shown, not sent to the terminal.
TEST(Binary, ControlCharactersInArgumentsAndScriptsAreWrittenOut) {
  const auto dir = Scratch("controls");
  Write(dir / "input.txt", "3 \x1b]0;owned\a 1\n");
  const struct {
    std::string arguments;
    std::string says;
  } cases[] = {
      {"--headless --seed '1\x1b[2J'", "--seed: \"1\\x1b[2J\""},
      {"--headless --frames 2 --input " + (dir / "input.txt").string(),
       "input.txt:1: unknown verb \"\\x1b]0;owned\\x07\""},
      {"--headless --start 'Ingame\r\xc2\x9b'", "\"Ingame\\x0d\\u009b\""},
  };
  for (const auto& c : cases) {
    const VoidriftTest::CommandRun out = RunGame(c.arguments);
    EXPECT_EQ(out.Status, 2) << out.Output;
    EXPECT_NE(out.Output.find(c.says), std::string::npos) << out.Output;
    // Finding the written-out form is not enough: the raw byte could still be echoed elsewhere in
    // the output.
    for (char control : {'\x1b', '\a', '\r'})
      EXPECT_EQ(out.Output.find(control), std::string::npos) << out.Output;
    EXPECT_EQ(out.Output.find("\xc2\x9b"), std::string::npos) << out.Output;
  }
}

// No button of the game is bound to the handler: the tap could never land, so the script is
// refused before the first frame, naming its line; the handlers the buttons have are taken.
TEST(Binary, APressOfAHandlerNoButtonHasExitsTwoNamingTheLine) {
  const auto dir = Scratch("input-press");
  Write(dir / "good.txt", "30 press OnClickStart\n40 press OnClickTutorialExit\n");
  Write(dir / "bad.txt", "30 press OnClickStart\n# then\n40 press NoSuchHandler\n");
  const std::string run = "--headless --frames 2 --data " VOIDRIFT_DATA_DIR " --input ";
  // Both presses lie far beyond the two frames run, so status 0 shows that the names were
  // accepted, not that a button was pressed. In the same way the bad script's refusal cannot come
  // from reaching frame 40.
  EXPECT_EQ(RunGame(run + (dir / "good.txt").string()).Status, 0);
  const VoidriftTest::CommandRun out = RunGame(run + (dir / "bad.txt").string());
  EXPECT_EQ(out.Status, 2);
  EXPECT_NE(out.Output.find("bad.txt:3: press NoSuchHandler: no button is bound to that handler"),
            std::string::npos)
      << out.Output;
}

// The names --start takes, in --help and in the message for a wrong one.
TEST(Binary, HelpAndAWrongStartNameListTheStates) {
  // Both messages must hold this exact list, order and separators included, so a change to the
  // states the option takes has to be made here too.
  constexpr const char* kStates = "Intro, Display, Ingame, AffirmationResult, DenialResult, Credit";
  const VoidriftTest::CommandRun help = RunGame("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Output.find(kStates), std::string::npos) << help.Output;
  const VoidriftTest::CommandRun wrong =
      RunGame("--headless --frames 2 --start Play --data " VOIDRIFT_DATA_DIR);
  EXPECT_EQ(wrong.Status, 2);
  EXPECT_NE(
      wrong.Output.find(std::string("--start: unknown state \"Play\" (one of ") + kStates + ")"),
      std::string::npos)
      << wrong.Output;
}

TEST(Binary, MissingDataFolderExitsThree) {
  const VoidriftTest::CommandRun out =
      RunGame("--headless --frames 2 --data /nonexistent/voidrift-data");
  EXPECT_EQ(out.Status, 3);
  EXPECT_NE(out.Output.find("/nonexistent/voidrift-data is missing"), std::string::npos)
      << out.Output;
}

TEST(Binary, FirstSceneThatDoesNotParseExitsThreeNamingTheFile) {
  // The folder holds nothing but this scene, so the parse error has to be reported ahead of all
  // the templates that are missing as well.
  const auto dir = Scratch("badscene");
  Write(dir / "Scenes" / "Main.json", "{ \"name\": \"Main\", \"children\": [ }");
  const VoidriftTest::CommandRun out = RunGame("--headless --frames 2 --data " + dir.string());
  EXPECT_EQ(out.Status, 3);
  EXPECT_NE(out.Output.find("Main.json: not valid JSON"), std::string::npos) << out.Output;
}

TEST(Binary, UnknownComponentTypeExitsThreeNamingThePlace) {
  const auto dir = Scratch("badtype");
  // The place is a JSON pointer with indices from zero: the first component of the first child.
  Write(dir / "Scenes" / "Main.json",
        R"({"name": "Main", "children": [{"name": "A", "components": [{"type": "Warp.Drive"}]}]})");
  const VoidriftTest::CommandRun out = RunGame("--headless --frames 2 --data " + dir.string());
  EXPECT_EQ(out.Status, 3);
  EXPECT_NE(
      out.Output.find("Main.json: /children/0/components/0: unknown component type \"Warp.Drive\""),
      std::string::npos)
      << out.Output;
}

TEST(Binary, DumpWritesTheSceneAfterTheFrame) {
  // The rest of the installation must be whole: every template is checked at start-up.
  const auto dir = Scratch("dump");
  // The whole folder is copied first and only then is the main scene overwritten; in the other
  // order the copy would meet an existing file and throw.
  std::filesystem::copy(VOIDRIFT_DATA_DIR, dir, std::filesystem::copy_options::recursive);
  Write(dir / "Scenes" / "Main.json", R"({"name": "Main", "tag": "Root", "position": [1, 2, 3],
      "children": [{"name": "Eye", "active": false, "components": [{"type": "Camera", "fieldOfView": 11}]}]})");
  const VoidriftTest::CommandRun out = RunGame("--headless --frames 3 --data " + dir.string() +
                                               " --dump 2:" + (dir / "scene.json").string());
  ASSERT_EQ(out.Status, 0) << out.Output;
  std::ifstream in(dir / "scene.json");
  // The extra parentheses keep this from being read as the declaration of a function.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"frame\": 2"), std::string::npos) << text;
  // The child is inactive, yet the dump must still list it with its component's values.
  EXPECT_NE(text.find("\"path\": \"Main/Eye\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"fieldOfView\": 11"), std::string::npos) << text;
}

}  // namespace
