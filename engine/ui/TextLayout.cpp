/*
 * Breaks text into lines in three stages. WrapText cuts it into paragraphs at newlines, SplitWords
 * cuts a paragraph into runs that should stay whole, and WrapParagraph packs those runs into
 * lines, falling back to BreakBetweenCharacters for a run too wide for a line. Widths come solely
 * from the caller's measure function, and finished lines are appended to one shared list in
 * reading order.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

bool IsCjk(char32_t c) {
  static constexpr std::array<std::pair<char32_t, char32_t>, 11> kRanges{{
      {0x1100, 0x11FF},    // Hangul Jamo
      {0x2E80, 0x2FDF},    // CJK radicals
      {0x3000, 0x30FF},    // CJK punctuation, Hiragana, Katakana
      {0x3130, 0x318F},    // Hangul compatibility Jamo
      {0x3400, 0x4DBF},    // CJK extension A
      {0x4E00, 0x9FFF},    // CJK unified ideographs
      {0xA960, 0xA97F},    // Hangul Jamo extended A
      {0xAC00, 0xD7FF},    // Hangul syllables and Jamo extended B
      {0xF900, 0xFAFF},    // CJK compatibility ideographs
      {0xFF00, 0xFFEF},    // full-width forms
      {0x20000, 0x2FFFF},  // CJK extensions B and later
  }};
  return std::any_of(kRanges.begin(), kRanges.end(),
                     [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool IsClosingPunctuation(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U")]}.,!?:;%\u2026\u3001\u3002\u300D\u300F\u3009"
      U"\u300B\u3011\uFF09\uFF0C\uFF0E\uFF01\uFF1F\uFF1A"
      U"\uFF1B";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool IsOpeningPunctuation(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\u300C\u300E\u3008\u300A\u3010\uFF08";
  return kOpening.find(c) != std::u32string_view::npos;
}

// One CJK side is enough, so a break may also fall where Latin letters touch Hangul. Two non-CJK
// characters never split here. The punctuation tests keep a closing mark with the character before
// it and an opening bracket with the one after it: "가나." gives "가" and "나.".
bool CanBreakBetween(char32_t before, char32_t after) {
  return (IsCjk(before) || IsCjk(after)) && !IsClosingPunctuation(after) &&
         !IsOpeningPunctuation(before);
}

// A run that must stay on one line unless it alone is too wide, with the spaces before it.
struct Word {
  // Both views point into the paragraph, which must outlive the word.
  std::string_view Spaces;
  std::string_view Text;
};

// For "ab  cd " this gives {"", "ab"} and {"  ", "cd"}. In a CJK run neighbouring characters
// become separate words with empty Spaces, so joining words again adds no gaps.
std::vector<Word> SplitWords(std::string_view paragraph) {
  const std::vector<Utf8CodePoint> codePoints = DecodeUtf8(paragraph);
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < codePoints.size()) {
    const std::size_t spacesBegin = codePoints[i].Offset;
    while (i < codePoints.size() && IsSpace(codePoints[i].Value)) ++i;
    // Only trailing spaces were left; no word follows to carry them, so they are dropped.
    if (i == codePoints.size()) break;
    const std::size_t wordBegin = codePoints[i].Offset;
    // Taking the first character unconditionally guarantees progress and makes the i - 1 below
    // valid.
    ++i;
    while (i < codePoints.size() && !IsSpace(codePoints[i].Value) &&
           !CanBreakBetween(codePoints[i - 1].Value, codePoints[i].Value)) {
      ++i;
    }
    const std::size_t wordEnd = i < codePoints.size() ? codePoints[i].Offset : paragraph.size();
    words.push_back({paragraph.substr(spacesBegin, wordBegin - spacesBegin),
                     paragraph.substr(wordBegin, wordEnd - wordBegin)});
  }
  return words;
}

// Greedy split between characters; every piece holds at least one character.
std::vector<std::string> BreakBetweenCharacters(std::string_view text, int wrapWidth,
                                                const MeasureTextWidth& measure) {
  // Starts with one empty piece, so back() is valid from the first character on. With one pixel
  // per character and a width of 4, "abcdef" becomes "abcd" and "ef".
  std::vector<std::string> pieces(1);
  for (const Utf8CodePoint& codePoint : DecodeUtf8(text)) {
    const std::string_view character = text.substr(codePoint.Offset, codePoint.Length);
    std::string candidate = pieces.back() + std::string(character);
    // An empty piece accepts its character even when that alone is too wide; otherwise empty
    // pieces would be emitted.
    if (!pieces.back().empty() && measure(candidate) > wrapWidth) {
      pieces.emplace_back(character);
    } else {
      pieces.back() = std::move(candidate);
    }
  }
  return pieces;
}

void WrapParagraph(std::string_view paragraph, int wrapWidth, const MeasureTextWidth& measure,
                   std::vector<std::string>& lines) {
  const std::vector<Word> words = SplitWords(paragraph);
  std::string line;
  bool lineHasWord = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& word = words[i];
    // Leading spaces survive only at the start of the paragraph; at a wrap they vanish.
    const bool keepSpaces = lineHasWord || i == 0;
    std::string candidate =
        line + (keepSpaces ? std::string(word.Spaces) : std::string()) + std::string(word.Text);
    // With no width limit the measure function is not called at all. At width 10 and one pixel per
    // character, "hello world foo" gives "hello", then "world foo", since "hello world" needs 11.
    if (wrapWidth <= 0 || measure(candidate) <= wrapWidth) {
      line = std::move(candidate);
      lineHasWord = true;
      continue;
    }
    if (lineHasWord) {
      lines.push_back(std::move(line));
      // Rebuilt from the text alone, which is what drops the spaces at the wrap.
      candidate = std::string(word.Text);
      if (measure(candidate) <= wrapWidth) {
        line = std::move(candidate);
        continue;
      }
    }
    std::vector<std::string> pieces = BreakBetweenCharacters(candidate, wrapWidth, measure);
    // The last piece stays open so later words can join it: at width 4, "abcdef g" gives "abcd"
    // and "ef g".
    line = std::move(pieces.back());
    pieces.pop_back();
    for (std::string& piece : pieces) lines.push_back(std::move(piece));
    lineHasWord = true;
  }
  // Runs even without words, so an empty or all-space paragraph still yields one empty line.
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int wrapWidth,
                                  const MeasureTextWidth& measure) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find('\n', begin);
    std::string_view paragraph =
        text.substr(begin, end == std::string_view::npos ? end : end - begin);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    WrapParagraph(paragraph, wrapWidth, measure, lines);
    if (end == std::string_view::npos) break;
    // May equal the text's length after a final newline; substr accepts that, and "a\n" yields "a"
    // and an empty line.
    begin = end + 1;
  }
  return lines;
}

}  // namespace engine
