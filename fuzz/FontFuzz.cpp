// libFuzzer target: a copy of the shipped font with a few bytes changed, through the font check
// and, when the check passes it, through everything the game asks of the rasterizer: metrics,
// character lookups, kerning, and the outlines and bitmaps of every glyph the change touched.
//
// An input is a list of edits to the font, each one byte choosing a region (a table by its place
// in the directory, or the directory itself), three bytes of offset into it, one byte of length
// and that many bytes to write there; a region byte of 0xFF cuts the file at the offset instead.
// The font is VOIDRIFT_FUZZ_FONT (scripts/fuzz.sh makes a cut-down copy, as the browser ships,
// so each run is quick), else the desktop's.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/SystemFont.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

namespace {

struct Region {
  std::size_t Start;
  std::size_t Length;
  bool CharacterMap = false;
};

struct Shipped {
  std::vector<std::uint8_t> Bytes;
  std::vector<Region> Regions;
};

std::uint32_t Big(const std::uint8_t* at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | at[i];
  return value;
}

const Shipped& ShippedFont() {
  static const Shipped font = [] {
    const char* chosen = std::getenv("VOIDRIFT_FUZZ_FONT");
    const std::string file = chosen ? chosen : engine::FindHangulFontFile();
    std::ifstream in(file, std::ios::binary);
    Shipped shipped;
    shipped.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The shipped font itself must pass, or every edit of it is only refused.
    engine::FontFace check(file, shipped.Bytes);
    const std::uint8_t* b = shipped.Bytes.data();
    const std::size_t tables = Big(b + 4, 2);
    shipped.Regions.push_back({0, 12 + 16 * tables});
    for (std::size_t i = 0; i < tables; ++i) {
      const std::uint8_t* entry = b + 12 + 16 * i;
      shipped.Regions.push_back({Big(entry + 8, 4), std::max<std::size_t>(1, Big(entry + 12, 4)),
                                 std::equal(entry, entry + 4, "cmap")});
    }
    return shipped;
  }();
  return font;
}

// The font with the input's edits made; `touched` gets each changed offset, and `mapTouched`
// whether any was in the character map.
std::vector<std::uint8_t> Edited(const std::uint8_t* data, std::size_t size,
                                 std::vector<std::size_t>& touched, bool& mapTouched) {
  const Shipped& shipped = ShippedFont();
  std::vector<std::uint8_t> font = shipped.Bytes;
  std::size_t at = 0;
  while (at + 5 <= size) {
    const std::uint8_t choice = data[at];
    const std::size_t offset =
        (std::size_t{data[at + 1]} << 16) | (data[at + 2] << 8) | data[at + 3];
    const std::size_t count = data[at + 4];
    at += 5;
    if (choice == 0xFF) {
      font.resize(std::min(font.size(), offset));
      continue;
    }
    const Region& region = shipped.Regions[choice % shipped.Regions.size()];
    const std::size_t start = region.Start + offset % region.Length;
    mapTouched = mapTouched || region.CharacterMap;
    for (std::size_t i = 0; i < count && at < size; ++i, ++at)
      if (start + i < font.size()) {
        font[start + i] = data[at];
        touched.push_back(start + i);
      }
  }
  return font;
}

// The glyphs whose data holds one of the changed bytes, by the edited font's own locations.
std::set<int> TouchedGlyphs(const stbtt_fontinfo& info, const std::vector<std::size_t>& touched) {
  std::set<int> glyphs;
  const auto location = [&](int g) -> std::size_t {
    const std::uint8_t* loca = info.data + info.loca;
    return info.indexToLocFormat ? Big(loca + 4 * g, 4) : 2 * Big(loca + 2 * g, 2);
  };
  for (std::size_t offset : touched) {
    if (offset < static_cast<std::size_t>(info.glyf)) continue;
    // Locations only grow: the last glyph starting at or before the byte holds it.
    int low = 0, high = info.numGlyphs;
    while (high - low > 1) {
      const int mid = (low + high) / 2;
      (info.glyf + location(mid) <= offset ? low : high) = mid;
    }
    glyphs.insert(low);
  }
  return glyphs;
}

void DrawGlyph(const stbtt_fontinfo& info, int glyph, float scale) {
  stbtt_vertex* vertices = nullptr;
  stbtt_FreeShape(&info, (stbtt_GetGlyphShape(&info, glyph, &vertices), vertices));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return;
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(x1 - x0) *
                                    static_cast<std::size_t>(y1 - y0));
  stbtt_MakeGlyphBitmap(&info, bitmap.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale, glyph);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::size_t> touched;
  bool mapTouched = false;
  std::vector<std::uint8_t> bytes = Edited(data, size, touched, mapTouched);
  std::shared_ptr<const engine::FontFace> face;
  try {
    face = std::make_shared<const engine::FontFace>("fuzzed.ttf", std::move(bytes));
  } catch (const std::runtime_error&) {
    return 0;  // refused whole: nothing of it reaches the rasterizer
  }
  // What the game draws: Latin, Hangul, punctuation, and characters the font may not have.
  const std::string sample =
      "Air 42% \xea\xb0\x80\xeb\x82\x98\xed\x9e\xa3 \xe2\x80\xa6 \xf0\x9f\x9a\x80";
  for (int pixels : {9, 40, 160}) {
    const engine::Font font(face, pixels);
    engine::CoveragePlane plane;
    plane.Size = {std::clamp(font.MeasureWidth(sample), 1, 4096),
                  std::clamp(font.Height(), 1, 1024)};
    plane.Values.assign(static_cast<std::size_t>(plane.Size.x) * plane.Size.y, 0);
    font.DrawLine(sample, plane, {0, 0});
  }
  const stbtt_fontinfo& info = face->Info();
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, 160.0f);
  for (int glyph : TouchedGlyphs(info, touched)) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    stbtt_GetGlyphKernAdvance(&info, glyph, (glyph + 1) % info.numGlyphs);
    DrawGlyph(info, glyph, scale);
  }
  // Any character the data could show maps somewhere the rasterizer can follow.
  if (mapTouched)
    for (char32_t c = 0; c < 0x110000; c += (c < 0x10000 ? 1 : 0x101)) face->GlyphIndex(c);
  return 0;
}
