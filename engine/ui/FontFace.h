// One font file read into memory and checked whole once; every pixel size of it shares the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <stb_truetype.h>

namespace engine {

// Leaves the bytes of a grown buffer unset, for one a read fills at once: zeroing the font's
// megabytes first cost a twentieth of the start-up.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
};

using FontBuffer = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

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
  FontBuffer _bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo _info{};
};

}  // namespace engine
