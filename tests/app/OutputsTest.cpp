// What a run writes: refused before the first frame when it can never be written or would write
// over another output or the input; written whole or not at all, with a failed write reported.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/DataCopy.h"
#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Runs the game binary with output options that cannot or must not be honoured, then checks the
// exit status, the printed message and what is left on disk. A test first sets up a Folder of its
// own and fills it, then runs the game against paths inside it, and last reads the files back.
// Refusals made at startup share one parameterised body fed by a table, whose texts pass through
// InFolder to gain real paths. Failures met while running, and the successful replacement, have
// tests of their own.
class Folder {
 public:
  // The process id keeps test processes running at once apart, and the name keeps tests within one
  // process apart. Whatever an earlier process with the same id left behind is cleared first.
  explicit Folder(const std::string& name)
      : _root(fs::temp_directory_path() /
              ("voidrift-outputs-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(_root);
    fs::create_directories(_root);
  }
  ~Folder() {
    // The overload taking an error code does not report a failed removal by throwing, which would
    // end the whole test program from inside a destructor.
    std::error_code ignored;
    fs::remove_all(_root, ignored);
  }
  // Gives a string, ready to be joined into a command line. An empty name yields the folder's path
  // with a trailing slash, which InFolder relies on.
  std::string operator/(const std::string& name) const { return (_root / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(_root / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(_root / name, std::ios::binary);
    // A file that cannot be opened reads as empty text, so a comparison with "old\n" fails for a
    // deleted file as well as for a changed one.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Every name in the folder, one a line, to see that no temporary file was left.
  std::string Names() const {
    std::string names;
    // The iterator's order is unspecified, so comparing the result with a fixed text works only
    // while at most one name is expected.
    for (const auto& entry : fs::directory_iterator(_root))
      names += entry.path().filename().string() + "\n";
    return names;
  }

 private:
  fs::path _root;
};

VoidriftTest::CommandRun Game(const std::string& arguments) {
  return VoidriftTest::RunGame("--headless --seed 1 --data " + std::string(VOIDRIFT_DATA_DIR) +
                               " " + arguments + " 2>&1");
}

const std::string kScript = "# the title's start, pressed\n";

// One row of the table. Name also becomes the test's name and its folder's, so it keeps to letters
// and digits; Says need only be part of the output and may hold "@" too.
struct Refusal {
  std::string Name;
  std::string Arguments;  // "@" stands for the test's folder
  std::string Says;
};

class RefusedAtStart : public testing::TestWithParam<Refusal> {};

// Turns "@log.txt" into the folder's path, a slash and "log.txt". The search restarts at the front
// after each replacement, so the folder's path must itself hold no "@".
std::string InFolder(std::string text, const Folder& folder) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
    text.replace(at, 1, folder / "");
  return text;
}

// Status 2 before the first frame: the log, the trace and the input keep what they held.
TEST_P(RefusedAtStart, ExitsTwoAndTouchesNoFile) {
  const Refusal& c = GetParam();
  const Folder folder(c.Name);
  folder.Write("input.txt", kScript);
  folder.Write("log.txt", "old log\n");
  folder.Write("keep.json", "old\n");
  // A write that followed the link would show up as a change in keep.json.
  fs::create_symlink(folder / "keep.json", folder / "link.json");
  const VoidriftTest::CommandRun run = Game(InFolder(c.Arguments, folder));
  EXPECT_EQ(run.Status, 2) << run.Output;
  EXPECT_NE(run.Output.find(InFolder(c.Says, folder)), std::string::npos) << run.Output;
  // One newline means the refusal is the only line printed.
  EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
  EXPECT_EQ(folder.Read("input.txt"), kScript);
  EXPECT_EQ(folder.Read("log.txt"), "old log\n");
  EXPECT_EQ(folder.Read("keep.json"), "old\n");
}

// Without --frames the headless cap of 54000 is the last frame. "@./log.txt" spells the log's path
// differently, so comparing the texts would miss the clash, and "@x" does not exist yet when its
// two uses must be matched.
INSTANTIATE_TEST_SUITE_P(
    Outputs, RefusedAtStart,
    testing::Values(Refusal{"DumpAfterTheLastFrame", "--frames 20 --log @log.txt --dump 50:@d.json",
                            "--dump: frame 50 is after the last frame of the run, 20"},
                    Refusal{"ShotAfterTheHeadlessCap", "--log @log.txt --screenshot 60000:@s.png",
                            "--screenshot: frame 60000 is after the last frame of the run, 54000"},
                    Refusal{"MissingFolder", "--frames 5 --log @log.txt --dump 2:@gone/d.json",
                            "--dump: @gone/d.json: the folder @gone does not exist"},
                    Refusal{"LogAndTraceOneFile", "--frames 5 --log @log.txt --trace @log.txt",
                            "--trace: @log.txt is the file --log writes too"},
                    Refusal{"TwoNamesForOneFile", "--frames 5 --log @log.txt --dump 2:@./log.txt",
                            "--dump: @./log.txt is the file --log writes too"},
                    Refusal{"LogOverTheInput", "--frames 5 --input @input.txt --log @input.txt",
                            "--log: @input.txt is the --input script"},
                    Refusal{"DumpAndShotOneFile", "--frames 5 --dump 2:@x --screenshot 3:@x",
                            "--screenshot: @x is the file --dump writes too"},
                    Refusal{"DumpThroughALink", "--frames 5 --dump 2:@link.json",
                            "--dump: @link.json is a symbolic link"},
                    Refusal{"LogThroughALink", "--frames 5 --log @link.json",
                            "--log: @link.json is a symbolic link"},
                    Refusal{"DumpToADevice", "--frames 5 --dump 2:/dev/full",
                            "--dump: /dev/full is not a regular file"},
                    Refusal{"DumpToAFolder", "--frames 5 --dump 2:@", "is not a regular file"}),
    [](const auto& info) { return info.param.Name; });

// A stream that cannot be written ends the run with status 4, naming it.
TEST(Outputs, ALogOrTraceThatCannotBeWrittenExitsFour) {
  for (const std::string option : {"--log", "--trace"}) {
    SCOPED_TRACE(option);
    // /dev/full opens normally but fails writes for lack of space, so the error appears only once
    // the run is under way.
    const VoidriftTest::CommandRun run = Game("--frames 600 --autopilot " + option + " /dev/full");
    EXPECT_EQ(run.Status, 4) << run.Output;
    EXPECT_NE(run.Output.find(option + ": /dev/full could not be written"), std::string::npos)
        << run.Output;
  }
}

// The log and the trace replace the old files only when the run ends well and each was written
// whole: a run that stops on a broken installation leaves both as they were, a trace that passes
// the file-size limit leaves the old trace; never a temporary file beside them.
TEST(Outputs, TheLogAndTraceAreWrittenWholeOrNotAtAll) {
  const VoidriftTest::DataCopy broken("outputs-broken");
  broken.Remove("UI/UI_Intro.json");
  const struct {
    const char* Name;
    std::string Command;  // @: the test's folder
    int Status;
    bool LogReplaced;
    bool TraceReplaced;
  } cases[] = {
      {"BrokenInstallation",
       std::string(VOIDRIFT_BINARY) + " --headless --frames 30 --data " + broken.Root().string() +
           " --log @log.txt --trace @trace.json",
       3, false, false},
      {"PastTheSizeLimit",
       "bash -c 'ulimit -f 4; exec " + std::string(VOIDRIFT_BINARY) + " --headless --seed 1 " +
           "--frames 600 --autopilot --data " + VOIDRIFT_DATA_DIR +
           " --log @log.txt --trace @trace.json'",
       4, true, false},
      // Killed mid-run (its drawing keeps it going for minutes): it dies by the signal.
      {"KilledBySignal",
       "bash -c '" + std::string(VOIDRIFT_BINARY) + " --headless --seed 1 --render-all --data " +
           VOIDRIFT_DATA_DIR + " --log @log.txt --trace @trace.json & sleep 1; kill -TERM $!; " +
           "wait $!'",
       128 + SIGTERM, false, false},
      {"Completed",
       std::string(VOIDRIFT_BINARY) + " --headless --seed 1 --frames 30 --data " +
           VOIDRIFT_DATA_DIR + " --log @log.txt --trace @trace.json",
       0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const Folder folder(c.Name);
    folder.Write("log.txt", "old log\n");
    folder.Write("trace.json", "old trace\n");
    const VoidriftTest::CommandRun run =
        VoidriftTest::RunCommand(InFolder(c.Command, folder) + " 2>&1");
    EXPECT_EQ(run.Status, c.Status) << run.Output;
    EXPECT_EQ(folder.Names(), "log.txt\ntrace.json\n") << "no temporary file is left";
    EXPECT_EQ(folder.Read("log.txt") != "old log\n", c.LogReplaced);
    if (c.TraceReplaced)
      EXPECT_NE(folder.Read("trace.json").find("\"type\":\"state\""), std::string::npos);
    else
      EXPECT_EQ(folder.Read("trace.json"), "old trace\n");
  }
}

TEST(Outputs, HelpThatCannotBeWrittenExitsFour) {
  const VoidriftTest::CommandRun run =
      VoidriftTest::RunCommand(std::string(VOIDRIFT_BINARY) + " --help 2>&1 >/dev/full");
  EXPECT_EQ(run.Status, 4);
  EXPECT_EQ(run.Output, "voidrift: --help: standard output could not be written\n");
}

// Past the file-size limit a dump fails whole: status 4, the earlier file as it was, no
// temporary file left beside it.
TEST(Outputs, ADumpPastTheSizeLimitLeavesTheOldFileWhole) {
  const Folder folder("sizelimit");
  folder.Write("d.json", "old\n");
  // Bash counts this limit in 1024-byte blocks, so files stop at 4 KiB. Setting it in a child
  // shell spares the test process, and exec hands it on to the game. Passing the limit also raises
  // SIGXFSZ, which kills a process by default, so the game must outlive that signal to print its
  // message.
  const VoidriftTest::CommandRun run =
      VoidriftTest::RunCommand("bash -c 'ulimit -f 4; exec " + std::string(VOIDRIFT_BINARY) +
                               " --headless --frames 3 --data " + VOIDRIFT_DATA_DIR +
                               " --dump 2:" + (folder / "d.json") + "' 2>&1");
  EXPECT_EQ(run.Status, 4) << run.Output;
  EXPECT_NE(
      run.Output.find("--dump: " + (folder / "d.json") + " cannot be written: File too large"),
      std::string::npos)
      << run.Output;
  EXPECT_EQ(folder.Read("d.json"), "old\n");
  EXPECT_EQ(folder.Names(), "d.json\n");
}

TEST(Outputs, ADumpReplacesTheFileWholeAndLeavesNothingElse) {
  const Folder folder("replace");
  folder.Write("d.json", "old\n");
  const VoidriftTest::CommandRun run = Game("--frames 3 --dump 2:" + (folder / "d.json"));
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(folder.Read("d.json").find("\"frame\": 2"), std::string::npos);
  EXPECT_EQ(folder.Names(), "d.json\n");
}

// Closing the game before a requested frame is no failure, but the missing file is said.
TEST(Outputs, AFrameNotReachedBecauseTheGameClosedIsReported) {
  const Folder folder("closed");
  folder.Write("quit.txt", "3 key-down escape\n4 key-up escape\n6 press OnClickQuitYes\n");
  const VoidriftTest::CommandRun run = Game("--frames 100 --input " + (folder / "quit.txt") +
                                            " --screenshot 50:" + (folder / "s.png"));
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("--screenshot: frame 50 was not reached; the game closed after frame "
                            "7, so " +
                            (folder / "s.png") + " was not written"),
            std::string::npos)
      << run.Output;
}

// The input script is a regular file of bounded size.
TEST(Outputs, AnInputThatIsNoBoundedFileExitsTwo) {
  const Folder folder("input");
  fs::create_directories(folder / "dir");
  // The comma operator creates the empty file before its path is used, since resize_file needs an
  // existing file. The size is 16777217 bytes, one past the limit of 16777216.
  fs::resize_file((folder.Write("big.txt", ""), folder / "big.txt"), (16u << 20) + 1);
  struct Case {
    std::string input;
    std::string says;
  };
  // /dev/zero never reaches an end, so it has to be turned down by its kind and not by reading it
  // up to a size. The name none.txt is never created.
  for (const Case& c : {Case{folder / "dir", "not a regular file"},
                        Case{"/dev/zero", "/dev/zero: not a regular file"},
                        Case{folder / "big.txt", "larger than 16 MiB, the limit of a script"},
                        Case{folder / "none.txt", "cannot be read"}}) {
    SCOPED_TRACE(c.input);
    const VoidriftTest::CommandRun run = Game("--frames 5 --input " + c.input);
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find("--input: "), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find(c.says), std::string::npos) << run.Output;
  }
}

}  // namespace
