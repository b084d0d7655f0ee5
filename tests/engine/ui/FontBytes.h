#pragma once
// A font file's bytes with its tables found, to break one thing in a copy of the installed font.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace VoidriftTest {

class FontBytes {
 public:
  explicit FontBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (Bytes.size() < 12) throw std::runtime_error("no font at " + file.string());
  }

  std::uint32_t U16(std::size_t at) const { return (Bytes[at] << 8) | Bytes[at + 1]; }
  std::uint32_t U32(std::size_t at) const { return (U16(at) << 16) | U16(at + 2); }
  void SetU16(std::size_t at, std::uint32_t value) {
    Bytes[at] = static_cast<std::uint8_t>(value >> 8);
    Bytes[at + 1] = static_cast<std::uint8_t>(value);
  }
  void SetU32(std::size_t at, std::uint32_t value) {
    SetU16(at, value >> 16);
    SetU16(at + 2, value & 0xFFFF);
  }

  // Where the table starts in the file, and its length.
  std::size_t Table(const char* tag) const { return U32(Entry(tag) + 8); }
  std::size_t TableLength(const char* tag) const { return U32(Entry(tag) + 12); }
  void SetTableLength(const char* tag, std::uint32_t length) { SetU32(Entry(tag) + 12, length); }

  int GlyphCount() const { return static_cast<int>(U16(Table("maxp") + 4)); }
  bool LongLocations() const { return U16(Table("head") + 50) == 1; }
  // The file offset of the loca entry for the glyph, and of the glyph's own data.
  std::size_t LocationEntry(int glyph) const {
    return Table("loca") + static_cast<std::size_t>(glyph) * (LongLocations() ? 4 : 2);
  }
  std::uint32_t Location(int glyph) const {
    return LongLocations() ? U32(LocationEntry(glyph)) : 2 * U16(LocationEntry(glyph));
  }
  void SetLocation(int glyph, std::uint32_t value) {
    LongLocations() ? SetU32(LocationEntry(glyph), value) : SetU16(LocationEntry(glyph), value / 2);
  }
  std::size_t Glyph(int glyph) const { return Table("glyf") + Location(glyph); }
  int Contours(int glyph) const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(U16(Glyph(glyph))));
  }
  // Where a glyph's x deltas start: after its contour ends, instructions and flags.
  std::size_t Coordinates(int glyph) const {
    const std::size_t contours = static_cast<std::size_t>(Contours(glyph));
    const std::size_t points = U16(Glyph(glyph) + 10 + 2 * (contours - 1)) + 1;
    const std::size_t instructions = Glyph(glyph) + 10 + 2 * contours;
    std::size_t at = instructions + 2 + U16(instructions);
    for (std::size_t read = 0; read < points; ++at) {
      const bool repeated = Bytes[at] & 8;
      read += repeated ? 1 + Bytes[++at] : 1;
    }
    return at;
  }
  // The first glyph with an outline of its own (contours > 0) or made of parts (< 0).
  int FirstGlyph(bool composite) const {
    for (int g = 0; g < GlyphCount(); ++g)
      if (Location(g + 1) > Location(g) && (composite ? Contours(g) < 0 : Contours(g) > 0))
        return g;
    throw std::runtime_error("the font has no such glyph");
  }

  void Write(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(Bytes.data()),
               static_cast<std::streamsize>(Bytes.size()));
  }

  std::vector<std::uint8_t> Bytes;

 private:
  std::size_t Entry(const char* tag) const {
    for (std::size_t i = 0; i < U16(4); ++i)
      if (std::memcmp(&Bytes[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
    throw std::runtime_error(std::string("the font has no ") + tag + " table");
  }
};

}  // namespace VoidriftTest
