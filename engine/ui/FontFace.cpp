#include "engine/ui/FontFace.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace engine {
namespace {

std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// stb_truetype trusts the file's table directory; a truncated or foreign file must be refused
// before it reads past the end.
bool TablesInside(const std::vector<unsigned char>& bytes) {
  constexpr std::size_t kHeader = 12, kEntry = 16;
  if (bytes.size() < kHeader) return false;
  const std::size_t tables = BigEndian(bytes, 4, 2);
  if (tables == 0 || bytes.size() < kHeader + tables * kEntry) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = kHeader + i * kEntry;
    const std::uint64_t offset = BigEndian(bytes, entry + 8, 4);
    const std::uint64_t length = BigEndian(bytes, entry + 12, 4);
    if (offset + length > bytes.size()) return false;
  }
  return true;
}

}  // namespace

FontFace::FontFace(const std::string& file) : _file(file) {
  // Read whole in one go: through a stream iterator, a byte at a time, a Hangul font of a few
  // megabytes took most of the first frame's time.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size >= 0) {
    _bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(_bytes.data()), size);
  }
  if (size < 0 || !in)
    throw std::runtime_error("cannot open font " + file + ": the file cannot be read");
  if (!TablesInside(_bytes) || stbtt_GetFontOffsetForIndex(_bytes.data(), 0) != 0 ||
      !stbtt_InitFont(&_info, _bytes.data(), 0))
    throw std::runtime_error("cannot open font " + file + ": not a TrueType or OpenType font");
}

int FontFace::GlyphIndex(char32_t character) const {
  return stbtt_FindGlyphIndex(&_info, static_cast<int>(character));
}

}  // namespace engine
