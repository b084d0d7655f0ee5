/*
 * Checks that PrintableText writes control characters as visible escapes and leaves other text,
 * including a UTF-8 sequence cut short, as it was.
 */
#include "engine/shell/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(PrintableText, ControlCharactersAreWrittenOutAndTheRestIsKept) {
  // The explicit length 3 keeps the zero byte inside the string. "\xc2\x9b" is split from "2J"
  // because a hex escape would swallow the 2.
  const struct {
    std::string given;
    std::string shown;
  } cases[] = {
      {"plain --seed 12", "plain --seed 12"},
      {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"bell\a, return\r, line\n, tab\t, delete\x7f",
       "bell\\x07, return\\x0d, line\\x0a, tab\\x09, delete\\x7f"},
      {"\xc2\x9b"
       "2J",
       "\\u009b2J"},  // the one-byte CSI, as UTF-8
      {"\xc2\xa0\xc2\xa9 안녕 \\x41", "\xc2\xa0\xc2\xa9 안녕 \\x41"},
      {"cut \xc2", "cut \xc2"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.given), c.shown) << c.shown;
}

}  // namespace
}  // namespace engine
