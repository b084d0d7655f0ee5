// Through the game binary: every dialogue line on screen, in play and in the opening, has its
// English translation in smaller type under it and the speaker's name beside the portrait.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "cutscenes/IntroController.h"
#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Runs the game headless to a chosen frame, reads the scene dump it writes, and checks the
// dialogue widgets found there by path. The fixture owns a scratch folder for the input script and
// the dump. Each lookup flattens an object into a small record, and a shared check compares the
// Korean line's record with the English one's. Expected English comes from the shipped dialogue
// file for radio lines and from the intro's constants for the opening.
class DialogueEnglishTest : public ::testing::Test {
 protected:
  DialogueEnglishTest() {
    // Process id and test name keep tests running side by side out of each other's folder.
    _folder = fs::temp_directory_path() /
              ("voidrift-english-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_folder);
    fs::create_directories(_folder);
  }
  ~DialogueEnglishTest() override { fs::remove_all(_folder); }

  // The scene after `frame` of a run with that input script.
  nlohmann::json DumpOf(const std::string& arguments, const std::string& script,
                        std::uint64_t frame) {
    std::ofstream(_folder / "input.txt") << script;
    const fs::path dump = _folder / "dump.json";
    // A test may call this several times, so the last dump goes first; otherwise a run that wrote
    // none would be judged on old data.
    fs::remove(dump);
    // The run is one frame longer than the dump's number: frame 350 gives --frames 351 and --dump
    // 350.
    const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
        "--headless --data " + std::string(VOIDRIFT_DATA_DIR) + " --input " +
        (_folder / "input.txt").string() + " --frames " + std::to_string(frame + 1) + " --dump " +
        std::to_string(frame) + ":" + dump.string() + " " + arguments + " 2>&1");
    EXPECT_EQ(run.Status, 0) << run.Output;
    std::ifstream in(dump);
    // With exceptions off, a missing or malformed dump yields a discarded value, which WidgetAt
    // turns into a widget that is not found.
    return nlohmann::json::parse(in, nullptr, false);
  }

 private:
  fs::path _folder;
};

struct Widget {
  bool Found = false;
  bool Shown = false;
  std::string Text;
  int FontSize = 0;
  float Top = 0.0f;  // of its rect, in its parent
  float Height = 0.0f;
};

// An unknown path leaves the defaults, Found false and empty text. The loop does not stop at a
// match, so with duplicate paths the last object wins.
Widget WidgetAt(const nlohmann::json& dump, const std::string& path) {
  Widget widget;
  if (!dump.is_object()) return widget;
  for (const nlohmann::json& object : dump["objects"]) {
    if (object["path"] != path) continue;
    widget.Found = true;
    widget.Shown = object["active"];
    for (const nlohmann::json& component : object["components"]) {
      const nlohmann::json& fields = component["fields"];
      if (component["type"] == "Text") {
        widget.Text = fields["text"];
        widget.FontSize = fields["fontSize"];
      }
      if (component["type"] == "RectTransform") {
        widget.Top = fields["anchoredPosition"][1];
        widget.Height = fields["sizeDelta"][1];
      }
    }
  }
  return widget;
}

// The English the dialogue file gives right after `korean`, or "(no such line)".
std::string EnglishInDataFile(const std::string& korean) {
  // The file is searched as raw text, so the two elements must touch without whitespace, and the
  // first match counts.
  std::ifstream in(fs::path(VOIDRIFT_DATA_DIR) / "Xml/Voidrift_dialogue.xml");
  std::stringstream file;
  file << in.rdbuf();
  const std::string text = file.str();
  const std::string opening = "<text>" + korean + "</text><english>";
  const std::size_t at = text.find(opening);
  if (at == std::string::npos) return "(no such line)";
  const std::size_t from = at + opening.size();
  return text.substr(from, text.find("</english>", from) - from);
}

// A failed ASSERT leaves only this helper; the calling test goes on. Heights grow upward: a line
// with top -10 and height 40 ends at -50, so the English must start at -50 or lower.
void ExpectEnglishUnder(const Widget& line, const Widget& english) {
  ASSERT_TRUE(line.Found && english.Found);
  EXPECT_TRUE(line.Shown && english.Shown);
  EXPECT_FALSE(english.Text.empty());
  EXPECT_LE(english.Top, line.Top - line.Height) << "the English starts below the line";
  EXPECT_LT(english.FontSize, line.FontSize) << "and in smaller type";
}

TEST_F(DialogueEnglishTest, PlaysRadioLineShowsTheFilesEnglishUnderTheKoreanAndTheSpeaker) {
  // The arrow keys carry the astronaut toward Vincent, whose first approach line is playing
  // (he is caught at frame 365, which cuts his approach lines short).
  const nlohmann::json dump = DumpOf("--seed 11 --start Ingame",
                                     "30 press OnClickTutorialExit\n340 key-down right\n"
                                     "340 key-down up\n374 key-up up\n377 key-up right\n",
                                     350);
  const std::string box = "UI_Ingame/Canvas/DialogueBox/";
  const Widget line = WidgetAt(dump, box + "Script");
  const Widget english = WidgetAt(dump, box + "English");
  // Empty text would leave no line to look up in the data file.
  ASSERT_FALSE(line.Text.empty()) << "no radio line is playing";
  ExpectEnglishUnder(line, english);
  EXPECT_EQ(english.Text, EnglishInDataFile(line.Text));
  const Widget speaker = WidgetAt(dump, box + "Speaker");
  EXPECT_TRUE(speaker.Shown);
  EXPECT_FALSE(speaker.Text.empty());
}

TEST_F(DialogueEnglishTest, TheOpeningsLinesHaveTheirEnglishAndTheSpeakerToo) {
  const struct {
    std::uint64_t frame;
    std::string_view english;
    const char* speaker;
  } cases[] = {{100, IntroController::ENGLISH_1, "Vincent"},
               {60 * 8, IntroController::ENGLISH_3, "Alex"},
               {60 * 18, IntroController::ENGLISH_5, "Astronaut"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    // Each case is a fresh run with no input, counted from its own start: 60 * 8 is frame 480.
    const nlohmann::json dump = DumpOf("--seed 1 --start Display", "", c.frame);
    const Widget line = WidgetAt(dump, "UI_Display/Canvas/Image/Text");
    const Widget english = WidgetAt(dump, "UI_Display/Canvas/Image/English");
    ExpectEnglishUnder(line, english);
    EXPECT_EQ(english.Text, c.english);
    // Containing the name is enough, so other text around it passes, while a missing widget's
    // empty text fails.
    EXPECT_NE(WidgetAt(dump, "UI_Display/Canvas/Image/Speaker").Text.find(c.speaker),
              std::string::npos);
  }
}

}  // namespace
