// A run's record plays the same game again, byte for byte in its trace, whatever its frames were:
// frames of no step and of several (headless at uneven frame times), or a window's own clock. A
// record or link that would play a different game is refused before the first frame.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/ReplayLink.h"
#include "engine/resources/DataHash.h"
#include "tests/CaseName.h"
#include "tests/app/PlayRun.h"

namespace {

namespace fs = std::filesystem;

// Plays games through the real binary while recording them, plays the records and links back, and
// compares the two trace files as whole strings; refusals are checked by exit status and message.
// The tests work in a folder from Scratch, and the game runs in it pass data to one another
// through files there. RecordPilotGame makes a whole-game recording, and ReplayedTrace runs a
// headless replay and returns its trace. A recording has to finish before its record can be
// replayed or made into a link. The process id in the folder name keeps test processes running at
// once out of each other's files.
fs::path Scratch(const std::string& name) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("voidrift-replay-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// RunCommand captures standard output only, so the redirect goes last here to bring standard error
// into Output as well. RefusedReplay counts the lines of both streams together.
VoidriftTest::CommandRun Game(const std::string& arguments) {
  return VoidriftTest::RunGame("--data " VOIDRIFT_DATA_DIR " " + arguments + " 2>&1");
}

// Record is a path into the scratch folder and is good only until the test removes that folder;
// Trace is the file's text, already read into memory.
struct Recorded {
  fs::path Record;
  std::string Trace;
};

// A whole game by the pilot, recorded, at frames of `dt` seconds.
Recorded RecordPilotGame(const fs::path& dir, const std::string& dt) {
  // The seed is fixed at 3, and callers repeat that number when they check the script's seed or
  // build a link. No frame limit is given, so the game runs until it closes by itself.
  const VoidriftTest::CommandRun run =
      Game("--headless --autopilot --seed 3 --dt " + dt + " --record " +
           (dir / "record.txt").string() + " --trace " + (dir / "recorded.jsonl").string());
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
  // used in a function that returns one.
  EXPECT_EQ(run.Status, 0) << run.Output;
  return {dir / "record.txt", VoidriftTest::ReadText(dir / "recorded.jsonl")};
}

std::string ReplayedTrace(const fs::path& dir, const std::string& how) {
  const fs::path trace = dir / "replayed.jsonl";
  // A test may replay several times into this same file. Without the removal, a run that wrote no
  // trace could pass on the one left by the run before.
  fs::remove(trace);
  const VoidriftTest::CommandRun run = Game("--headless " + how + " --trace " + trace.string());
  EXPECT_EQ(run.Status, 0) << how << ": " << run.Output;
  return VoidriftTest::ReadText(trace);
}

// The parameter is the frame time as text, put on the command line just as written.
class UnevenFrames : public ::testing::TestWithParam<const char*> {};

TEST_P(UnevenFrames, AWholeGameRecordedReplaysToTheSameTrace) {
  const fs::path dir = Scratch("uneven");
  const Recorded recorded = RecordPilotGame(dir, GetParam());
  // The pilot won and the game closed at the credits: a whole game.
  ASSERT_NE(recorded.Trace.find("\"state\":\"Credit\""), std::string::npos);
  const engine::InputScript script = engine::InputScript::Load(recorded.Record.string());
  EXPECT_EQ(script.Seed(), 3u);
  // Without the pilot, at the default frame time: the record alone gives frames and touches.
  EXPECT_EQ(ReplayedTrace(dir, "--input " + recorded.Record.string() + " --seed 3"),
            recorded.Trace);
  // No seed and no frame time are passed here, so both must come out right from the record alone.
  EXPECT_EQ(ReplayedTrace(dir, "--replay " + recorded.Record.string()), recorded.Trace);
  fs::remove_all(dir);
}

// 0.013 s: frames of no step between frames of one; 0.07 s: four and five steps a frame;
// 0.5 s: past the bound, twenty steps a frame and the rest dropped.
INSTANTIATE_TEST_SUITE_P(FrameTimes, UnevenFrames, ::testing::Values("0.013", "0.07", "0.5"),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and text such as "dt 0.013" has a space and a dot.
                           return VoidriftTest::CaseName(std::string("dt ") + info.param);
                         });

TEST(Replay, ARunInAWindowReplaysHeadlessAndInAnotherWindow) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb here";
  const fs::path dir = Scratch("window");
  const fs::path record = dir / "record.txt";
  // The time limit ends a window run that hangs after 120 seconds instead of stalling the whole
  // suite.
  const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
      "timeout 120 " VOIDRIFT_TEST_DIR "/display/run-in-window.sh " VOIDRIFT_BINARY
      " --data " VOIDRIFT_DATA_DIR " --autopilot --seed 5 --frames 360 --record " +
      record.string() + " --trace " + (dir / "recorded.jsonl").string() + " 2>&1");
  // The status is read from the line the script prints. Comparing the whole output also fails the
  // test if the game prints anything else.
  ASSERT_EQ(run.Output, "status 0\n");
  const engine::InputScript script = engine::InputScript::Load(record.string());
  // One timed frame is expected for each of the 360 frames asked for above.
  ASSERT_EQ(script.TimedFrames(), 360u);
  const std::string recorded = VoidriftTest::ReadText(dir / "recorded.jsonl");
  EXPECT_EQ(ReplayedTrace(dir, "--input " + record.string()), recorded);
  // Replayed in a window of another size, on its own uneven clock: the record's frames and
  // screen still decide, and the run ends with the record.
  const fs::path replayed = dir / "windowed.jsonl";
  // Neither a frame limit nor a seed is given, so only the end of the record or the time limit
  // stops this run.
  const VoidriftTest::CommandRun again = VoidriftTest::RunCommand(
      "timeout 120 " VOIDRIFT_TEST_DIR "/display/run-in-window.sh " VOIDRIFT_BINARY
      " --data " VOIDRIFT_DATA_DIR " --size 900x600 --replay " +
      record.string() + " --trace " + replayed.string() + " 2>&1");
  EXPECT_NE(again.Output.find("status 0"), std::string::npos) << again.Output;
  EXPECT_EQ(VoidriftTest::ReadText(replayed), recorded);
  fs::remove_all(dir);
}

TEST(Replay, ARunStartedInPlayReplaysFromPlay) {
  const fs::path dir = Scratch("start");
  const fs::path record = dir / "record.txt";
  const VoidriftTest::CommandRun run =
      Game("--headless --autopilot --start Ingame --seed 1 --frames 900 --record " +
           record.string() + " --trace " + (dir / "recorded.jsonl").string());
  ASSERT_EQ(run.Status, 0) << run.Output;
  // The replay is not told to start in Ingame; the record has to carry that, or the traces would
  // differ from the start.
  EXPECT_EQ(ReplayedTrace(dir, "--replay " + record.string()),
            VoidriftTest::ReadText(dir / "recorded.jsonl"));
  fs::remove_all(dir);
}

TEST(Replay, ALinkMadeOfARecordPlaysTheSameGame) {
  const fs::path dir = Scratch("link");
  const Recorded recorded = RecordPilotGame(dir, "0.013");
  // The seed and data hash must be those of the recording: seed 3 from RecordPilotGame and the
  // hash of the folder Game passes as its data.
  const std::string link = engine::MakeReplayLink(3, engine::DataHash(VOIDRIFT_DATA_DIR),
                                                  VoidriftTest::ReadText(recorded.Record));
  // The single quotes keep the shell from taking the question mark as a file name pattern.
  EXPECT_EQ(ReplayedTrace(dir, "--replay '?replay=" + link + "'"), recorded.Trace);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the game opens it.
  std::ofstream(dir / "link.txt") << "https://example.org/?replay=" << link << "\n";
  EXPECT_EQ(ReplayedTrace(dir, "--replay " + (dir / "link.txt").string()), recorded.Trace);
  fs::remove_all(dir);
}

TEST(Replay, TheBestRunIsKeptWithTheBestTimeAndPlaysThatGameToItsResults) {
  const fs::path dir = Scratch("best");
  // Game is not used here because the environment assignment must stand before the binary in the
  // command. It makes the game keep its best time under the scratch folder.
  const VoidriftTest::CommandRun run =
      VoidriftTest::RunCommand("XDG_DATA_HOME=" + dir.string() +
                               " " VOIDRIFT_BINARY " --data " VOIDRIFT_DATA_DIR
                               " --headless --autopilot --seed 3 --dt 0.013 --trace " +
                               (dir / "recorded.jsonl").string() + " 2>&1");
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::ifstream kept(dir / "voidrift" / "best-time");
  std::string time, link;
  // The kept file holds the time on its first line and the replay link on its second; both must be
  // there before the link can be played.
  ASSERT_TRUE(std::getline(kept, time) && std::getline(kept, link));
  // The run ends where its time was kept: at the results, a prefix of the whole game.
  const std::string replayed = ReplayedTrace(dir, "--replay '?replay=" + link + "'");
  const std::string recorded = VoidriftTest::ReadText(dir / "recorded.jsonl");
  // Without this check an empty replay trace would pass as a prefix of the recorded one.
  ASSERT_NE(replayed.find("\"state\":\"AffirmationResult\""), std::string::npos);
  EXPECT_EQ(recorded.substr(0, replayed.size()), replayed);
  // Strictly shorter, since the recorded game went on after its results while the kept run stops
  // at them.
  EXPECT_LT(replayed.size(), recorded.size());
  fs::remove_all(dir);
}

// One command line to be refused. Arguments and Says both have their placeholders filled in, so a
// message can name a scratch path; OTHER stands for a whole link made with a different data hash.
struct Refused {
  std::string Name;
  std::string Arguments;  // RECORD stands for a sound record's file, CUT for its link cut short,
                          // DIR for their folder
  std::string Says;
};

class RefusedReplay : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedReplay, ExitsTwoBeforeTheFirstFrameSayingWhy) {
  const fs::path dir = Scratch("refused");
  const fs::path record = dir / "record.txt";
  const std::string hash = engine::DataHash(VOIDRIFT_DATA_DIR);
  std::ofstream(record) << "seed 3\ndata " << hash << "\n1 steps 1111\n2 touch-down 1 5 5\n";
  std::ofstream(dir / "other.txt") << "seed 3\ndata 0000000000000000\n1 steps 11\n";
  std::ofstream(dir / "backwards.txt")
      << "seed 3\ndata " << hash << "\n1 steps 1111\n3 key-down a\n2 key-up a\n";
  std::ofstream(dir / "ghost.txt") << "seed 3\ndata " << hash << "\n1 steps 11\n2 touch-up 6\n";
  // With no seed or data line this is an input script but not a record.
  std::ofstream(dir / "plain.txt") << "2 touch-down 1 5 5\n";
  // The option line comes after the data line and before the first frame, and gives the start that
  // the Intro case contradicts.
  std::ofstream(dir / "started.txt")
      << "seed 3\ndata " << hash << "\noption --start Ingame\n1 steps 1111\n";
  const std::string link = engine::MakeReplayLink(3, hash, VoidriftTest::ReadText(record));
  const auto filledIn = [&](std::string text) {
    // Only the first pair spells out its type; that fixes the element type of the list, and the
    // bare braces after it convert to it.
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"RECORD", record.string()},
          {"CUT", link.substr(0, link.size() - 8)},
          {"OTHER", engine::MakeReplayLink(3, "0000000000000000", VoidriftTest::ReadText(record))},
          {"DIR", dir.string()}}) {
      // Each search starts again from the front until the name is gone. Matching is
      // case-sensitive, so "--record" and "other.txt" are left alone while RECORD and OTHER are
      // replaced.
      for (std::size_t at; (at = text.find(name)) != std::string::npos;)
        text.replace(at, name.size(), value);
    }
    return text;
  };
  // The limit of three frames ends the run soon even if the game wrongly accepts the arguments.
  const VoidriftTest::CommandRun run =
      Game("--headless --frames 3 " + filledIn(GetParam().Arguments));
  EXPECT_EQ(run.Status, 2) << run.Output;
  EXPECT_NE(run.Output.find(filledIn(GetParam().Says)), std::string::npos) << run.Output;
  // Exactly one newline over both output streams: the refusal is a single line with nothing
  // printed before or after it.
  EXPECT_EQ(std::count(run.Output.begin(), run.Output.end(), '\n'), 1) << run.Output;
  fs::remove_all(dir);
}

// Says is searched for as a part of the output, so a case may give only the end of a path, or
// leave off the end of a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReplay,
    ::testing::Values(
        Refused{"a link of another data hash", "--replay OTHER",
                "--replay: the link was made with another version of the game"},
        Refused{"a record of another data hash", "--replay DIR/other.txt",
                "other.txt: the record was made with another version of the game"},
        Refused{"a record of another data hash as input", "--input DIR/other.txt",
                "--input: DIR/other.txt: the record was made with another version"},
        Refused{"a truncated link", "--replay CUT", "--replay: the link is damaged"},
        Refused{"frames going backwards", "--replay DIR/backwards.txt",
                "backwards.txt:5: frame 2 comes after frame 3"},
        Refused{"a finger never put down", "--input DIR/ghost.txt",
                "ghost.txt:4: finger 6 was never put down"},
        Refused{"a plain script", "--replay DIR/plain.txt", "plain.txt: not a record of a run"},
        Refused{"neither link nor file", "--replay DIR/missing.txt",
                "missing.txt: neither a replay link nor a file"},
        Refused{"a seed against the record's", "--replay RECORD --seed 4",
                "--seed: the replay plays its own seed, 3"},
        Refused{"another start than the record's", "--input DIR/started.txt --start Intro",
                "--start: the record starts in Ingame"},
        Refused{"both replay and input", "--replay RECORD --input RECORD",
                "--replay: a replay plays its own input"},
        Refused{"a record written over the replayed file", "--replay RECORD --record RECORD",
                "--record: RECORD is the --replay file"}),
    [](const auto& info) { return VoidriftTest::CaseName(info.param.Name); });

}  // namespace
