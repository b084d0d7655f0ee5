// Without a display the game says so and stops; a window system that goes away during play ends
// the game with one line. Neither is a game running invisibly or the window library's text.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;

TEST(Display, NoDisplayWithoutHeadlessIsOneLineAndStatusFive) {
  // Without XDG_RUNTIME_DIR the Wayland library has its own line to print, unless it is not
  // tried.
  for (const std::string& runtimeFolder :
       {"XDG_RUNTIME_DIR=" + testing::TempDir(), std::string("-u XDG_RUNTIME_DIR")}) {
    const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + runtimeFolder + " timeout 20 " +
        VOIDRIFT_BINARY + " --frames 30 --data " + VOIDRIFT_DATA_DIR + " 2>&1");
    EXPECT_EQ(run.Status, 5) << run.Output;
    EXPECT_EQ(run.Output, "voidrift: no display; use --headless\n") << runtimeFolder;
  }
}

TEST(Display, AWindowedRunEndsWithItsOwnStatusAndNothingElse) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb here";
  // In the sanitized build this is the leak checker's verdict on the whole windowed run too.
  const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
      "timeout 120 " VOIDRIFT_TEST_DIR "/display/run-in-window.sh " VOIDRIFT_BINARY
      " --frames 30 --data " VOIDRIFT_DATA_DIR " 2>&1");
  EXPECT_EQ(run.Output, "status 0\n");
}

// The log and trace of that run are left as they were, with no temporary file beside them.
TEST(Display, AWindowSystemThatGoesAwayEndsThePlayWithStatusSix) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb here";
  const fs::path folder =
      fs::path(testing::TempDir()) / ("voidrift-lost-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "log.txt") << "old log\n";
  std::ofstream(folder / "trace.json") << "old trace\n";
  const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
      "timeout 60 " VOIDRIFT_TEST_DIR "/display/lose-display.sh " VOIDRIFT_BINARY
      " --data " VOIDRIFT_DATA_DIR " --log " +
      (folder / "log.txt").string() + " --trace " + (folder / "trace.json").string() + " 2>&1");
  EXPECT_NE(run.Output.find("voidrift: the window system went away\nstatus 6"), std::string::npos)
      << run.Output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"log.txt", "trace.json"}));
  const auto text = [&folder](const char* name) {
    std::ifstream in(folder / name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(text("log.txt"), "old log\n");
  EXPECT_EQ(text("trace.json"), "old trace\n");
  fs::remove_all(folder);
}

}  // namespace
