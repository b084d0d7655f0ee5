// One font file read into memory and checked whole once; every pixel size of it shares the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <stb_truetype.h>

namespace engine {

class FontFace {
 public:
  // Throws std::runtime_error naming the file when it cannot be read, is not a font, or holds
  // anything the rasterizer could read out of bounds (FindFontFault).
  explicit FontFace(const std::string& file);
  // The same for a font already in memory; `file` only names it in messages.
  FontFace(const std::string& file, std::vector<std::uint8_t> bytes);
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& File() const { return _file; }
  const stbtt_fontinfo& Info() const { return _info; }
  // 0 when the font has no glyph for the character, or maps it to a glyph it does not have.
  int GlyphIndex(char32_t character) const;

 private:
  void Open();

  std::string _file;
  std::vector<std::uint8_t> _bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo _info{};
};

}  // namespace engine
