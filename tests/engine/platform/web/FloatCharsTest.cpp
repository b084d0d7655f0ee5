/*
 * Runs float_chars::Read beside std::from_chars and holds the two to the same answers. A table of
 * short texts goes through both parsers, then the error code, the stopping place and the value are
 * compared in turn. A second test reads floats through std::strtof, where the range is narrower
 * and the expected results are written out by hand.
 */
#include "engine/platform/web/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The browser build's reading must agree with the desktop's standard library on every input:
// where the number ends, the error, and the value.
TEST(FloatCharsTest, ReadsAsTheStandardLibraryDoes) {
  struct Case {
    std::string Text;
    std::chars_format Format;
  };
  const std::vector<Case> cases{
      {"1.5", std::chars_format::general},
      {"-2.25e3", std::chars_format::general},
      {"0.1", std::chars_format::general},
      {".5", std::chars_format::general},
      {"5.", std::chars_format::general},
      {"+1", std::chars_format::general},
      {" 1", std::chars_format::general},
      {"0x10", std::chars_format::general},
      {"1e", std::chars_format::general},
      {"1e+", std::chars_format::general},
      {"1e5x", std::chars_format::general},
      {"-", std::chars_format::general},
      {".", std::chars_format::general},
      {"", std::chars_format::general},
      {"inf", std::chars_format::general},
      {"-Infinity", std::chars_format::general},
      {"nan", std::chars_format::general},
      {"1e400", std::chars_format::general},
      {"1e5", std::chars_format::fixed},
      {"12.5", std::chars_format::fixed},
      {"1e5", std::chars_format::scientific},
      {"12.5", std::chars_format::scientific},
      {"3.4028236e38", std::chars_format::general},
  };
  for (const Case& c : cases) {
    const char* first = c.Text.data();
    const char* last = first + c.Text.size();
    // Neither starting value is a number in the table. std::from_chars leaves its output alone on
    // failure, so for a text like "-" expected stays at -7, and the comparison below then requires
    // Read to have left its own output alone too.
    double expected = -7.0, read = -7.0;
    const std::from_chars_result want = std::from_chars(first, last, expected, c.Format);
    const std::from_chars_result got = float_chars::Read(first, last, read, c.Format, std::strtod);
    EXPECT_EQ(got.ec, want.ec) << c.Text;
    EXPECT_EQ(got.ptr - first, want.ptr - first) << c.Text;
    // NaN is unequal to itself, so an equality check would fail even when both parsers read one.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(read)) << c.Text;
    } else {
      EXPECT_EQ(read, expected) << c.Text;
    }
  }
}

TEST(FloatCharsTest, FloatsRoundOnceAndRefuseWhatTheyCannotHold) {
  float value = 0.0f;
  const std::string near = "0.1";
  float_chars::Read(near.data(), near.data() + near.size(), value, std::chars_format::general,
                    std::strtof);
  EXPECT_EQ(value, 0.1f);
  // 1e39 fits a double but lies above the largest float, about 3.4e38, so the range has to be
  // judged for float.
  const std::string huge = "1e39";
  value = 2.0f;
  const auto result = float_chars::Read(huge.data(), huge.data() + huge.size(), value,
                                        std::chars_format::general, std::strtof);
  EXPECT_EQ(result.ec, std::errc::result_out_of_range);
  EXPECT_EQ(value, 2.0f);
}

}  // namespace
}  // namespace engine
