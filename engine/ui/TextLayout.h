// Breaking text into lines that fit a width, independent of how glyphs are drawn.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Width in pixels of a run of UTF-8 text as it would be drawn.
using MeasureTextWidth = std::function<int(std::string_view)>;

// Splits at '\n' (a "\r\n" counts as one break) and, when wrapWidth > 0, wraps each paragraph
// greedily: lines break at spaces, and between the characters of Hangul/CJK runs (never before
// closing punctuation). A word wider than the whole line is broken between characters. Spaces
// at a wrap are dropped, as are trailing spaces; a paragraph's leading spaces are kept.
std::vector<std::string> WrapText(std::string_view text, int wrapWidth,
                                  const MeasureTextWidth& measure);

}  // namespace engine
