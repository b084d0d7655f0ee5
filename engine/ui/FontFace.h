// One font file read into memory and parsed once; every pixel size of it shares the bytes.
#pragma once

#include <string>
#include <vector>

#include <stb_truetype.h>

namespace engine {

class FontFace {
 public:
  // Throws std::runtime_error naming the file when it cannot be read or is not a font.
  explicit FontFace(const std::string& file);
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& File() const { return _file; }
  const stbtt_fontinfo& Info() const { return _info; }
  // 0 when the font has no glyph for the character.
  int GlyphIndex(char32_t character) const;

 private:
  std::string _file;
  std::vector<unsigned char> _bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo _info{};
};

}  // namespace engine
