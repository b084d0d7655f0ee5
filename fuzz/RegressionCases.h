#pragma once
// The inputs the fuzzers once failed on, kept as files in a folder of the test suite and replayed
// there: one test case per file. Header-only, like the rest of the fuzzers' shared code.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace VoidriftFuzz {

// The file names of `folder`, sorted, so the cases run in a fixed order.
inline std::vector<std::string> RegressionCaseNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string ReadRegressionCase(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file name as a test name: anything but letters and digits becomes '_'.
inline std::string RegressionTestName(std::string name) {
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

}  // namespace VoidriftFuzz
