// A whole check of a TrueType font before the rasterizer sees it. stb_truetype trusts every
// offset and count in the file; this walks everything it will read (the table directory, the
// tables it uses, every glyph's outline and every composite's parts) and refuses the font on the
// first thing out of bounds, so that later reads of any glyph stay inside the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What is wrong with the font, in a few words naming the table or glyph; nothing when every
// glyph can be read safely. Fonts with CFF outlines, and cmap formats the rasterizer cannot
// read, are refused too.
std::optional<std::string> FindFontFault(std::span<const std::uint8_t> font);

}  // namespace engine
