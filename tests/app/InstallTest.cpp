// The installed game runs from any folder: it finds its data beside the installed binary.

#include <gtest/gtest.h>

#include "tests/app/RunCommand.h"

#include <filesystem>
#include <string>

namespace {

// Installs the build under a temporary prefix, checks that the desktop entry and icon arrived,
// then starts the installed binary from an unrelated folder and looks for the Intro state in its
// output.
TEST(Install, InstalledGameRunsFromAnotherFolder) {
  const auto prefix = std::filesystem::temp_directory_path() / "voidrift-install-test";
  // Files left by an earlier run could otherwise satisfy the existence checks below.
  std::filesystem::remove_all(prefix);
  const VoidriftTest::CommandRun install = VoidriftTest::RunCommand(
      "cmake --install " VOIDRIFT_BUILD_DIR " --component Unspecified --prefix " + prefix.string() +
      " 2>&1");
  ASSERT_EQ(install.Status, 0) << install.Output;
  EXPECT_TRUE(std::filesystem::exists(prefix / "share/applications/voidrift.desktop"));
  EXPECT_TRUE(std::filesystem::exists(prefix / "share/icons/hicolor/scalable/apps/voidrift.svg"));

  const auto elsewhere = std::filesystem::temp_directory_path() / "voidrift-install-cwd";
  std::filesystem::create_directories(elsewhere);
  // No --data is passed, so the binary has to locate its data itself; a failed cd also gives a
  // nonzero status.
  const VoidriftTest::CommandRun run = VoidriftTest::RunCommand(
      "cd " + elsewhere.string() + " && " + (prefix / "bin/voidrift").string() +
      " --headless --frames 3 --trace - 2>&1");
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("\"state\":\"Intro\""), std::string::npos) << run.Output;
}

}  // namespace
