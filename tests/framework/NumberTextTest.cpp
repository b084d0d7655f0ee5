/*
 * Tables of texts and the numbers they should parse to, where an empty optional means that the
 * text is refused as a whole.
 */
#include "framework/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(NumberTextTest, WholeNumbers) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"42", 42},  {" \t-7\n", -7}, {"+3", 3},   {"-2147483648", -2147483647 - 1},
      {"", {}},    {"  ", {}},      {"1.5", {}}, {"2147483648", {}},
      {"1 2", {}}, {"0x10", {}},    {"+-1", {}}, {"1e3", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GameClient::ParseDecimalInt(c.text), c.value) << c.text;
}

TEST(NumberTextTest, DecimalNumbers) {
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"2.5", 2.5f}, {" -0.25 ", -0.25f}, {"+4", 4.0f}, {".5", 0.5f}, {"5.", 5.0f},
      {"", {}},      {".", {}},           {"1e3", {}},  {"inf", {}},  {"nan", {}},
      {"1,5", {}},   {"1.2.3", {}},       {"- 1", {}},
  };
  // Exact comparison works because values such as 2.5 and 0.25 have exact binary forms.
  for (const auto& c : cases) EXPECT_EQ(GameClient::ParseDecimalFloat(c.text), c.value) << c.text;
}

}  // namespace
