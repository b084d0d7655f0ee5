// The frames a player sees where play gives way to an ending, and where the bad ending gives way
// to the credits, saved by the binary and read back: play's last frame comes right before the
// ending's first, which is already the ending's own picture (the happy one's fade starts black).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/app/PlayRun.h"
#include "tests/app/PngImage.h"
#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using VoidriftTest::PngImage;

// The largest colour value in the band between the results' heading (the top quarter) and their
// figures above their buttons (the bottom five twelfths, stacked so a phone has room for them),
// the ending's own: 0 for a black frame.
int Brightest(const PngImage& image) {
  int brightest = 0;
  for (int y = image.Height / 4; y < image.Height * 7 / 12; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      for (int c = 0; c < 3; ++c) brightest = std::max(brightest, static_cast<int>(p[c]));
    }
  }
  return brightest;
}

// Mean absolute difference per colour value, 0 to 255.
double MeanDifference(const PngImage& a, const PngImage& b) {
  if (a.Width != b.Width || a.Height != b.Height || a.Width == 0) return 255.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.Pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) sum += std::abs(a.Pixels[i + c] - b.Pixels[i + c]);
  }
  return sum / static_cast<double>(a.Pixels.size() / 4 * 3);
}

class EndingFrames : public ::testing::Test {
 protected:
  EndingFrames() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    _folder = fs::temp_directory_path() /
              ("voidrift-ending-frames-" + std::to_string(getpid()) + "-" + test->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder);
  }
  ~EndingFrames() override { fs::remove_all(_folder); }

  // Plays from the play state with the given options; the trace, and the scene after each frame
  // of `dumps` and its picture for each frame of `shots`, land in the test's folder.
  void Run(const std::string& options, std::uint64_t frames,
           const std::vector<std::uint64_t>& dumps = {},
           const std::vector<std::uint64_t>& shots = {}) {
    std::string arguments = "--headless --start Ingame --frames " + std::to_string(frames) +
                            " --data " + VOIDRIFT_DATA_DIR + " --trace " +
                            (_folder / "trace.json").string() + " " + options;
    for (std::uint64_t frame : dumps)
      arguments += " --dump " + std::to_string(frame) + ":" + DumpFile(frame).string();
    for (std::uint64_t frame : shots)
      arguments += " --screenshot " + std::to_string(frame) + ":" + ShotFile(frame).string();
    fs::remove(_folder / "trace.json");
    const VoidriftTest::CommandRun run = VoidriftTest::RunGame(arguments + " 2>&1");
    ASSERT_EQ(run.Status, 0) << run.Output;
    _trace = VoidriftTest::ReadLines(_folder / "trace.json");
  }

  // The frame the state became current, or 0.
  std::uint64_t Entered(const std::string& state) const {
    for (const nlohmann::json& record : _trace) {
      if (record.value("type", "") == "state" && record.value("state", "") == state)
        return record["frame"];
    }
    return 0;
  }
  std::uint64_t Requested(const std::string& state) const {
    for (const nlohmann::json& record : _trace) {
      if (record.value("type", "") == "transit" && record.value("to", "") == state)
        return record["frame"];
    }
    return 0;
  }

  PngImage Shot(std::uint64_t frame) const { return VoidriftTest::LoadPng(ShotFile(frame)); }
  // The play screen is in the scene after that frame: the frame showed play.
  bool ShowsPlay(std::uint64_t frame) const {
    return VoidriftTest::Dump(DumpFile(frame)).Object("UI_Ingame") != nullptr;
  }

 private:
  fs::path DumpFile(std::uint64_t frame) const {
    return _folder / ("dump-" + std::to_string(frame) + ".json");
  }
  fs::path ShotFile(std::uint64_t frame) const {
    return _folder / ("shot-" + std::to_string(frame) + ".png");
  }

  fs::path _folder;
  std::vector<nlohmann::json> _trace;
};

// Left alone after the tutorial, the air runs out: play's last frame, then the bad ending's still
// picture in its shot; its drift ends in a fade to black, which holds under the results while
// they wait: nothing asks for the credits.
TEST_F(EndingFrames, TheBadEndingOpensOnItsPictureAndFadesToBlackUnderTheWaitingResults) {
  const fs::path script = fs::temp_directory_path() /
                          ("voidrift-ending-frames-" + std::to_string(getpid()) + "-input.txt");
  std::ofstream(script) << "30 press OnClickTutorialExit\n";
  const std::string run = "--seed 1 --input " + script.string();
  ASSERT_NO_FATAL_FAILURE(Run(run, 4000));
  const std::uint64_t ending = Entered("DenialResult");
  ASSERT_GT(ending, 0u);
  // Two still seconds, three of drift and the fade's steps, then half a minute of waiting.
  const std::uint64_t black = ending + 5 * 60 + 40, waited = black + 30 * 60;

  ASSERT_NO_FATAL_FAILURE(
      Run(run, waited, {ending - 1}, {ending - 1, ending, ending + 1, black, waited}));
  fs::remove(script);
  EXPECT_TRUE(ShowsPlay(ending - 1)) << "play's last frame, not an emptied scene";
  const PngImage first = Shot(ending), second = Shot(ending + 1);
  ASSERT_GT(first.Width, 0);
  EXPECT_GT(Brightest(first), 100) << "the ending's picture, not black";
  EXPECT_LT(MeanDifference(first, second), 1.0) << "the same still picture in the first frames";
  EXPECT_LE(Brightest(Shot(black)), 2) << "the fade's last step is black";
  EXPECT_LE(Brightest(Shot(waited)), 2) << "and stays black";
  EXPECT_EQ(Requested("Credit"), 0u) << "the results wait for the player";
}

// The pilot brings everyone home: play's last frame, then the happy ending's fade at its first
// step, opaque black; never the lit ending before the fade.
TEST_F(EndingFrames, TheHappyEndingOpensOnTheFadesFirstStep) {
  const std::string run = "--seed 3 --autopilot";
  ASSERT_NO_FATAL_FAILURE(Run(run, 40000));
  const std::uint64_t ending = Entered("AffirmationResult");
  ASSERT_GT(ending, 0u);

  ASSERT_NO_FATAL_FAILURE(Run(run, ending + 1, {ending - 1}, {ending, ending + 1}));
  EXPECT_TRUE(ShowsPlay(ending - 1)) << "play's last frame, not an emptied scene";
  for (std::uint64_t frame : {ending, ending + 1}) {
    const PngImage shot = Shot(frame);
    ASSERT_GT(shot.Width, 0);
    EXPECT_LE(Brightest(shot), 2) << "frame " << frame << " is the fade's first step";
  }
}

// Left by a button, a result hands over within the frame of the tap: the next state is built in
// the frame its exit began, so no frame shows the ending under play's wide view or the emptied
// scene; that frame is already the next screen.
TEST_F(EndingFrames, AResultLeftByAButtonGivesWayToTheNextScreenInTheSameFrame) {
  struct Case {
    const char* Result;
    const char* Handler;
    const char* Next;
  };
  const Case cases[] = {{"AffirmationResult", "OnClickButton", "Intro"},
                        {"AffirmationResult", "OnClickRetry", "Ingame"},
                        {"DenialResult", "OnClickButton", "Intro"},
                        {"DenialResult", "OnClickRetry", "Ingame"}};
  const fs::path folder =
      fs::temp_directory_path() / ("voidrift-ending-frames-" + std::to_string(getpid()) + "-leave");
  fs::create_directories(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Result) + " " + c.Handler);
    std::ofstream(folder / "input.txt") << "300 press " << c.Handler << "\n";
    const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
        std::string("--headless --start ") + c.Result + " --frames 303 --data " +
        VOIDRIFT_DATA_DIR + " --input " + (folder / "input.txt").string() + " --trace " +
        (folder / "trace.json").string() + " --screenshot 301:" + (folder / "301.png").string() +
        " 2>&1");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::uint64_t requested = 0, entered = 0;
    for (const nlohmann::json& record : VoidriftTest::ReadLines(folder / "trace.json")) {
      if (record.value("type", "") == "transit" && record.value("to", "") == c.Next)
        requested = record["frame"];
      if (record.value("type", "") == "state" && record.value("state", "") == c.Next)
        entered = record["frame"];
    }
    // The tap lands on release, in frame 301.
    EXPECT_EQ(requested, 301u);
    EXPECT_EQ(entered, requested);
    EXPECT_GT(Brightest(VoidriftTest::LoadPng(folder / "301.png")), 100) << "not a black frame";
  }
  fs::remove_all(folder);
}

}  // namespace
