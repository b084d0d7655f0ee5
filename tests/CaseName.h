#pragma once
// A table case's description as a test name ("target dead ahead" -> "TargetDeadAhead"): names
// that say the case and stay the same from build to build.

#include <cctype>
#include <string>
#include <string_view>

namespace VoidriftTest {

inline std::string CaseName(std::string_view description) {
  std::string name;
  bool wordStart = true;
  for (const char c : description) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name;
}

}  // namespace VoidriftTest
