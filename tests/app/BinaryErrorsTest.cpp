// Runs the game binary with bad command lines and broken data folders: each must give one clear
// message on standard error and the documented exit status, never a crash.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string output;
};

Outcome RunGame(const std::string& arguments) {
  const std::string command = std::string(VOIDRIFT_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int raw = pipe ? pclose(pipe) : -1;
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

std::filesystem::path Scratch(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("voidrift-app-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(Binary, UnknownOptionExitsTwoNamingIt) {
  const Outcome out = RunGame("--headless --warp 9");
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.output.find("--warp: unknown option"), std::string::npos) << out.output;
}

TEST(Binary, BadInputScriptLineExitsTwoNamingTheLine) {
  const auto dir = Scratch("input");
  Write(dir / "input.txt", "# tap\n3 touch-down 1 10 10\n4 touch-sideways 1\n");
  const Outcome out = RunGame("--headless --frames 2 --data " + dir.string() + " --input " +
                              (dir / "input.txt").string());
  EXPECT_EQ(out.status, 2);
  EXPECT_NE(out.output.find("input.txt:3: unknown verb \"touch-sideways\""), std::string::npos)
      << out.output;
}

TEST(Binary, MissingDataFolderExitsThree) {
  const Outcome out = RunGame("--headless --frames 2 --data /nonexistent/voidrift-data");
  EXPECT_EQ(out.status, 3);
  EXPECT_NE(out.output.find("/nonexistent/voidrift-data is missing"), std::string::npos)
      << out.output;
}

TEST(Binary, FirstSceneThatDoesNotParseExitsThreeNamingTheFile) {
  const auto dir = Scratch("badscene");
  Write(dir / "Scenes" / "Main.json", "{ \"name\": \"Main\", \"children\": [ }");
  const Outcome out = RunGame("--headless --frames 2 --data " + dir.string());
  EXPECT_EQ(out.status, 3);
  EXPECT_NE(out.output.find("Main.json: not valid JSON"), std::string::npos) << out.output;
}

TEST(Binary, UnknownComponentTypeExitsThreeNamingThePlace) {
  const auto dir = Scratch("badtype");
  Write(dir / "Scenes" / "Main.json",
        R"({"name": "Main", "children": [{"name": "A", "components": [{"type": "Warp.Drive"}]}]})");
  const Outcome out = RunGame("--headless --frames 2 --data " + dir.string());
  EXPECT_EQ(out.status, 3);
  EXPECT_NE(
      out.output.find("Main.json: /children/0/components/0: unknown component type \"Warp.Drive\""),
      std::string::npos)
      << out.output;
}

TEST(Binary, DumpWritesTheSceneAfterTheFrame) {
  const auto dir = Scratch("dump");
  Write(dir / "Scenes" / "Main.json", R"({"name": "Main", "tag": "Root", "position": [1, 2, 3],
      "children": [{"name": "Eye", "active": false, "components": [{"type": "Camera", "fieldOfView": 11}]}]})");
  const Outcome out = RunGame("--headless --frames 3 --data " + dir.string() +
                              " --dump 2:" + (dir / "scene.json").string());
  ASSERT_EQ(out.status, 0) << out.output;
  std::ifstream in(dir / "scene.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"frame\": 2"), std::string::npos) << text;
  EXPECT_NE(text.find("\"path\": \"Main/Eye\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"fieldOfView\": 11"), std::string::npos) << text;
}

}  // namespace
