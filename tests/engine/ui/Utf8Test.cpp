/*
 * Checks UTF-8 counting and decoding, in particular that malformed input gives one character for
 * each bad byte instead of failing.
 */
#include "engine/ui/Utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LengthCase {
  std::string Text;
  std::size_t Length;
};

// The cut-off character counts 2 and the surrogate 3 because their bytes are not joined into one.
TEST(Utf8Test, CountsCharactersNotBytes) {
  const std::vector<LengthCase> cases{
      {"", 0},
      {"Voidrift", 8},
      {"안녕하세요", 5},
      {"Hi 안녕!", 6},
      {"\xF0\x9F\x9A\x80", 1},  // a four-byte character
      {"\xFF", 1},              // never valid in UTF-8
      {"\xEA\xB0", 2},          // a three-byte character cut short
      {"\xC0\xAF", 2},          // an overlong '/'
      {"\xED\xA0\x80", 3},      // a UTF-16 surrogate
  };
  for (const LengthCase& c : cases) EXPECT_EQ(Utf8Length(c.Text), c.Length) << c.Text;
}

TEST(Utf8Test, DecodesValuesAndByteRanges) {
  const std::vector<Utf8CodePoint> codePoints = DecodeUtf8("가a\xFF");
  ASSERT_EQ(codePoints.size(), 3u);
  EXPECT_EQ(codePoints[0].Value, U'가');
  EXPECT_EQ(codePoints[0].Offset, 0u);
  EXPECT_EQ(codePoints[0].Length, 3u);
  EXPECT_EQ(codePoints[1].Value, U'a');
  // The first character takes bytes 0 to 2, so 'a' starts at 3. The bad byte after it is replaced
  // but keeps its length of 1.
  EXPECT_EQ(codePoints[1].Offset, 3u);
  EXPECT_EQ(codePoints[2].Value, kReplacementCharacter);
  EXPECT_EQ(codePoints[2].Length, 1u);
}

}  // namespace
}  // namespace engine
