// Inputs the fuzzer (fuzz/DataLoaderFuzz) found faults with, replayed through the same path:
// each is the constants text, a NUL byte, then the dialogue text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/DataLoaderInput.h"

namespace {

const std::filesystem::path kCases = std::filesystem::path(VOIDRIFT_TEST_DIR) / "fuzz_regressions";

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kCases))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadCase(const std::string& name) {
  std::ifstream in(kCases / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DataManagerFuzzRegressionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DataManagerFuzzRegressionTest, LoadsWithoutCrashAndLogsOnlyNamedFixedLines) {
  const std::string input = ReadCase(GetParam());
  ASSERT_FALSE(input.empty()) << GetParam();
  const VoidriftFuzz::FuzzDataFolder folder("data-regression");
  const std::vector<std::string> faults = VoidriftFuzz::LoadDataLoaderInput(input, folder);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Files, DataManagerFuzzRegressionTest, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                               '_');
                           return name;
                         });

}  // namespace
