// Where this build finds the font for the game's text.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A font file that covers Hangul. On the desktop, the first of the places it is known to be,
// without asking fontconfig: `dataFolder`/fonts/NanumGothic.ttf (a font shipped with the data;
// skipped for an empty path), then Debian's fonts-nanum; only then fontconfig, for NanumGothic or
// NanumBarunGothic (regular weight first), otherwise any font whose character set covers U+AC00.
// In the browser: the cut-down font packed with the data. Throws std::runtime_error saying what
// is missing when there is none.
std::string FindHangulFontFile(const std::filesystem::path& dataFolder = {});

}  // namespace engine
