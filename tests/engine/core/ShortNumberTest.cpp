/*
 * Checks the text ShortNumber gives for a table of doubles, from plain integers to exponents and
 * infinity.
 */
#include "engine/core/ShortNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace engine {
namespace {

TEST(ShortNumber, SixSignificantDigitsWithoutTrailingZeros) {
  // 0.1f widens to about 0.10000000149, which six digits round back to 0.1.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {-2, "-2"},
      {0.25, "0.25"},
      {1.0 / 3, "0.333333"},
      {0.1f, "0.1"},
      {123456, "123456"},
      {1234567, "1.23457e+06"},
      {1e-5, "1e-05"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ShortNumber(value), text) << value;
}

}  // namespace
}  // namespace engine
