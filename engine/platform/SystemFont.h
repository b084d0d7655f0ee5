// Where this build finds the font for the game's text.
#pragma once

#include <string>

namespace engine {

// A font file that covers Hangul. On the desktop: NanumGothic or NanumBarunGothic when installed
// (regular weight first), otherwise any installed font whose character set covers U+AC00. In the
// browser: the cut-down font packed with the data. Throws std::runtime_error saying what is
// missing when there is none.
std::string FindHangulFontFile();

}  // namespace engine
