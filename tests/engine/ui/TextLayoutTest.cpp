/*
 * Checks where WrapText breaks lines, using a made-up measure in place of a real font. WrapText
 * takes the text, a width in pixels and the measuring function, so line breaking can be tested
 * without loading fonts. One test compares exact lines, the other checks just that they fit.
 */
#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Every character 10 pixels wide keeps the expected breaks easy to read.
int TenPerCharacter(std::string_view text) {
  // Counts characters, not bytes: a Hangul syllable takes three bytes in UTF-8 but must measure 10
  // here, not 30.
  return static_cast<int>(Utf8Length(text)) * 10;
}

struct WrapCase {
  std::string Name;
  std::string Text;
  int Width;
  std::vector<std::string> Lines;
};

// In the full stop case three characters fit in 30, but the stop would then start the next line,
// so the last syllable moves down with it. A width of 0 turns wrapping off.
TEST(TextLayoutTest, WrapsAtTheRightPlaces) {
  const std::vector<WrapCase> cases{
      {"words", "the quick brown fox", 100, {"the quick", "brown fox"}},
      {"exact fit", "abcde fghij", 50, {"abcde", "fghij"}},
      {"no wrap width", "the quick brown fox", 0, {"the quick brown fox"}},
      {"hangul without spaces", "가나다라마바사", 30, {"가나다", "라마바", "사"}},
      {"hangul fills lines", "안녕 하세요 여러분", 50, {"안녕 하세", "요 여러분"}},
      {"no line starts with a full stop", "가나다.", 30, {"가나", "다."}},
      {"long word broken", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
      {"long word after a short one", "ab cdefghij", 50, {"ab", "cdefg", "hij"}},
      {"spaces at a wrap vanish", "aaaa    bbbb", 50, {"aaaa", "bbbb"}},
      {"leading spaces kept, trailing dropped", "  ab  ", 100, {"  ab"}},
      {"explicit breaks", "a\n\nb", 100, {"a", "", "b"}},
      {"windows line ends", "a\r\nb", 100, {"a", "b"}},
      {"empty", "", 100, {""}},
      {"mixed scripts", "HP 체력", 40, {"HP 체", "력"}},
  };
  for (const WrapCase& c : cases) {
    EXPECT_EQ(WrapText(c.Text, c.Width, TenPerCharacter), c.Lines) << c.Name;
  }
}

TEST(TextLayoutTest, EveryLineFitsWhenCharactersFit) {
  const std::string text =
      "우주선의 산소가 바닥나기 전에 소행성대를 빠져나가야 한다. Keep the ship alive!";
  // At 30 even "Keep" is too wide, so words must be split as well.
  for (int width : {30, 70, 120, 250}) {
    for (const std::string& line : WrapText(text, width, TenPerCharacter)) {
      EXPECT_LE(TenPerCharacter(line), width) << line;
    }
  }
}

}  // namespace
}  // namespace engine
