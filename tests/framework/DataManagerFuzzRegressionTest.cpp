// Inputs the fuzzer (fuzz/DataLoaderFuzz) found faults with, replayed through the same path:
// each is the constants text, a NUL byte, then the dialogue text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/DataLoaderInput.h"
#include "fuzz/RegressionCases.h"

namespace {

const std::filesystem::path kCases = std::filesystem::path(VOIDRIFT_TEST_DIR) / "fuzz_regressions";

class DataManagerFuzzRegressionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DataManagerFuzzRegressionTest, LoadsWithoutCrashAndLogsOnlyNamedFixedLines) {
  const std::string input = VoidriftFuzz::ReadRegressionCase(kCases / GetParam());
  ASSERT_FALSE(input.empty()) << GetParam();
  const VoidriftFuzz::FuzzDataFolder folder("data-regression");
  const std::vector<std::string> faults = VoidriftFuzz::LoadDataLoaderInput(input, folder);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Files, DataManagerFuzzRegressionTest,
                         ::testing::ValuesIn(VoidriftFuzz::RegressionCaseNames(kCases)),
                         [](const auto& info) {
                           return VoidriftFuzz::RegressionTestName(info.param);
                         });

}  // namespace
