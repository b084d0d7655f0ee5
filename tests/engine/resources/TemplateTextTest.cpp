// The quick template reader against the JSON document: the same template, or the same refusal,
// from the shipped data and from text chosen at the edges of what the quick reader takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/resources/Template.h"
#include "engine/resources/TemplateText.h"
#include "fuzz/TemplateComparison.h"

namespace {

// Binary mode keeps the bytes as they are on disk, where line-ending translation on some platforms
// would change the text both readers are given. A file that cannot be opened yields an empty
// string, not an error.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tells only whether the quick reader produced a template; the template itself is dropped. False
// does not mean the text is bad: valid JSON such as a name with an escape is also left to the
// document.
bool QuickReaderTakes(const std::string& text) {
  return engine::ReadTemplateText(std::make_shared<const std::string>(text)).has_value();
}

// Every shipped template is read the quick way (start-up reads them all) and to the same result.
TEST(TemplateTextTest, EveryShippedTemplateIsReadQuicklyAndAlike) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VOIDRIFT_DATA_DIR)) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = ReadWhole(entry.path());
    // A non-fatal check, so one failing file is named and the rest are still read.
    EXPECT_TRUE(QuickReaderTakes(text)) << entry.path() << " is left to the JSON document";
    ++files;
    EXPECT_EQ(VoidriftFuzz::ParseDifference(text, entry.path().string()), std::nullopt)
        << entry.path();
  }
  // Keeps the test from passing on nothing: a data directory without templates would run the loop
  // with no check made.
  EXPECT_GT(files, 20);
}

// One text and the path it should take. The name becomes the end of the test's name through the
// lambda below, so it must be unique and hold only letters, digits or underscores.
struct EdgeCase {
  const char* Name;
  std::string Text;
  bool Quick;  // read without the document
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// EdgeCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const EdgeCase& edge, std::ostream* out) {
  *out << edge.Name;
}

class TemplateTextEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// The two checks are independent. The first pins which reader handles the text; the second wants
// the same outcome on either path, so a quick reader that took too much or gave up too early is
// caught even when the results agree.
TEST_P(TemplateTextEdgeTest, ReadsAsTheDocumentDoes) {
  const EdgeCase& edge = GetParam();
  EXPECT_EQ(QuickReaderTakes(edge.Text), edge.Quick);
  EXPECT_EQ(VoidriftFuzz::ParseDifference(edge.Text, "Edge.json"), std::nullopt);
}

// A template holding one component, its fields to follow.
const std::string kComponent = R"({"components": [{"type": "Camera", )";

// kComponent leaves the component, the array and the root open, so complete cases built on it end
// in }]}. Raw literals hand an escape over as two characters; ordinary literals put real bytes in
// the text, so ControlCharacter holds a true tab, which JSON forbids inside a string. ED A0 80
// would decode to the surrogate D800, and F4 90 80 80 to 110000, one past the last code point
// 10FFFF. A repeated key is declined among a node's or component's own fields but accepted deeper
// inside a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateTextEdgeTest,
    ::testing::Values(
        EdgeCase{"Empty", "{}", true},
        EdgeCase{"EverythingANodeHolds",
                 R"( {"name": "A", "tag": "T", "active": false, "position": [1, -2.5, 0.1],
                      "rotation": [0, 90, 12345678901234567], "scale": [-1, 0.001, 1000],
                      "template": "Prefabs/X", "components": [],
                      "children": [{}, {"name": "B", "children": [{"name": "C"}]}]} )",
                 true},
        EdgeCase{"NegativeZeroIsAnIntegerZero", R"({"position": [-0, -0.0, 0]})", true},
        EdgeCase{"FieldsOfEveryKindInFileOrder",
                 kComponent + R"("z": {"b": [1, {"c": null}], "a": "x\n\"\\\/\t"}, "a": true,
                 "m": -0.5, "k": [], "j": {}}]})",
                 true},
        EdgeCase{"Utf8InNamesAndValues",
                 "{\"name\": \"\xEC\x84\xA0\", \"components\": [{\"type\": \"Camera\", "
                 "\"x\": \"\xF0\x9F\x9A\x80\xE2\x82\xAC\xC3\xA9\"}]}",
                 true},
        EdgeCase{"EscapeInName", R"({"name": "A\nB"})", false},
        EdgeCase{"UnicodeEscapeInAValue", kComponent + R"("x": "\u00e9\ud83d\ude80"}]})", false},
        EdgeCase{"LoneSurrogate", kComponent + R"("x": "\ud800"}]})", false},
        EdgeCase{"Exponent", kComponent + R"("x": 1e3}]})", false},
        EdgeCase{"ExponentInPosition", R"({"position": [1E2, 0, 0]})", false},
        EdgeCase{"BeyondAFloat", R"({"position": [1e39, 0, 0]})", false},
        EdgeCase{"BeyondADouble", kComponent + R"("x": 1e400}]})", false},
        EdgeCase{"LongInteger", R"({"position": [1234567890123456789012, 0, 0]})", false},
        EdgeCase{"RepeatedNodeKey", R"({"name": "A", "name": "B"})", false},
        EdgeCase{"RepeatedType", R"({"components": [{"type": "Camera", "type": "X"}]})", false},
        EdgeCase{"RepeatedField", kComponent + R"("x": 1, "x": 2}]})", false},
        EdgeCase{"RepeatedKeyDeepInAValue", kComponent + R"("x": {"a": 1, "a": 2}}]})", true},
        EdgeCase{"ByteOrderMark", "\xEF\xBB\xBF{}", false},
        EdgeCase{"OverlongUtf8", kComponent + "\"x\": \"\xC0\x80\"}]}", false},
        EdgeCase{"EncodedSurrogate", kComponent + "\"x\": \"\xED\xA0\x80\"}]}", false},
        EdgeCase{"BeyondUnicode", kComponent + "\"x\": \"\xF4\x90\x80\x80\"}]}", false},
        EdgeCase{"CutShortUtf8", kComponent + "\"x\": \"\xE2\x82\"}]}", false},
        EdgeCase{"ControlCharacter", kComponent + "\"x\": \"a\tb\"}]}", false},
        EdgeCase{"TrailingComma", R"({"name": "A",})", false},
        EdgeCase{"LeadingZero", R"({"position": [01, 0, 0]})", false},
        EdgeCase{"BareFraction", R"({"position": [1., 0, 0]})", false},
        EdgeCase{"TextAfterTheRoot", R"({} {})", false},
        EdgeCase{"ScaleTooSmall", R"({"scale": [0, 1, 1]})", false},
        EdgeCase{"PositionOfTwo", R"({"position": [0, 0]})", false},
        EdgeCase{"UnknownKey", R"({"colour": 1})", false},
        EdgeCase{"ComponentWithoutType", R"({"components": [{"x": 1}]})", false},
        EdgeCase{"ChildNotAnObject", R"({"children": [1]})", false},
        EdgeCase{"RootNotAnObject", R"([])", false},
        EdgeCase{"CutShort", R"({"components": [{"type": "Camera")", false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
