// Templates the fuzzer (fuzz/TemplateFuzz) found faults with, replayed through the same path: next
// to the shipped data, with the game's components registered, as the fuzzer ran them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/RegressionCases.h"
#include "fuzz/TemplateInput.h"

namespace {

const std::filesystem::path kCases =
    std::filesystem::path(VOIDRIFT_TEST_DIR) / "template_fuzz_regressions";

class TemplateFuzzRegressionTest : public ::testing::TestWithParam<std::string> {};

// Each of these once crashed; now each is refused with a TemplateError naming the input file and
// the place.
TEST_P(TemplateFuzzRegressionTest, IsRefusedWithATemplateErrorNamingFileAndPlace) {
  const std::string input = VoidriftFuzz::ReadRegressionCase(kCases / GetParam());
  ASSERT_FALSE(input.empty()) << GetParam();
  const VoidriftFuzz::FuzzDataFolder folder("template-regression", VOIDRIFT_DATA_DIR);
  const VoidriftFuzz::TemplateOutcome outcome =
      VoidriftFuzz::InstantiateTemplateInput(input, folder);
  for (const std::string& fault : outcome.Faults) ADD_FAILURE() << fault;
  EXPECT_NE(outcome.Refusal.find(std::string(VoidriftFuzz::INPUT_TEMPLATE) + ".json: "),
            std::string::npos)
      << outcome.Refusal;
}

// The refusal of deep nesting stops at 64 levels of arrays and objects, counting the root, and
// brackets inside strings do not count.
TEST(TemplateNestingTest, SixtyFourLevelsAreReadAndSixtyFiveRefusedAtTheirLine) {
  const auto templateNested = [](int levels) {
    // The root object and the components array are two levels, the component object a third.
    const int arrays = levels - 3;
    return "{\"name\": \"[[[{{{\",\n\"components\": [{\"type\": \"Camera\", \"x\":\n" +
           std::string(arrays, '[') + std::string(arrays, ']') + "}]}";
  };
  EXPECT_NO_THROW(engine::Template::Parse(templateNested(64), "Deep.json"));
  try {
    engine::Template::Parse(templateNested(65), "Deep.json");
    ADD_FAILURE() << "read";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(std::string(e.what()), "Deep.json: line 3: nested deeper than 64 levels");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateFuzzRegressionTest,
                         ::testing::ValuesIn(VoidriftFuzz::RegressionCaseNames(kCases)),
                         [](const auto& info) {
                           return VoidriftFuzz::RegressionTestName(info.param);
                         });

}  // namespace
