// The installed game runs from any folder: it finds its data beside the installed binary.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Capture(const std::string& command, int& status) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  status = pipe ? pclose(pipe) : -1;
  return output;
}

TEST(Install, InstalledGameRunsFromAnotherFolder) {
  const auto prefix = std::filesystem::temp_directory_path() / "voidrift-install-test";
  std::filesystem::remove_all(prefix);
  int status = 0;
  const std::string installLog = Capture(
      "cmake --install " VOIDRIFT_BUILD_DIR " --component Unspecified --prefix " + prefix.string(),
      status);
  ASSERT_EQ(status, 0) << installLog;
  EXPECT_TRUE(std::filesystem::exists(prefix / "share/applications/voidrift.desktop"));
  EXPECT_TRUE(std::filesystem::exists(prefix / "share/icons/hicolor/scalable/apps/voidrift.svg"));

  const auto elsewhere = std::filesystem::temp_directory_path() / "voidrift-install-cwd";
  std::filesystem::create_directories(elsewhere);
  const std::string trace =
      Capture("cd " + elsewhere.string() + " && " + (prefix / "bin/voidrift").string() +
                  " --headless --frames 3 --trace -",
              status);
  EXPECT_EQ(status, 0) << trace;
  EXPECT_NE(trace.find("\"state\":\"Intro\""), std::string::npos) << trace;
}

}  // namespace
