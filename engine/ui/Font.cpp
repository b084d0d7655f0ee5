/*
 * Measures and draws single lines of text with stb_truetype at one pixel size. Place decodes the
 * text, walks a pen along it with kerning and whole-pixel advances, and reports how far the line
 * reaches to either side. Measuring and drawing both use it, so a line drawn fills the width that
 * was measured. Glyphs are rasterised on first use and cached by glyph index.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

int Ceil(float value) {
  return static_cast<int>(std::ceil(value));
}

}  // namespace

Font::Font(std::shared_ptr<const FontFace> face, int pixelSize)
    : _face(std::move(face)), _pixelSize(pixelSize) {
  if (pixelSize < 1) {
    throw std::invalid_argument("font size must be at least 1 pixel, got " +
                                std::to_string(pixelSize) + " for " + _face->File());
  }
  const stbtt_fontinfo& info = _face->Info();
  // The pixel size is that of the em square, so a line box may be taller than it.
  _scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // Whole pixels rounded up, as line boxes were measured when layouts were first made.
  _ascent = Ceil(static_cast<float>(ascent) * _scale);
  // Descent is negative below the baseline, so rounding up moves it toward zero: -4.9 becomes -4.
  _descent = Ceil(static_cast<float>(descent) * _scale);
  // Rounded from the exact sum, so it can differ from the rounded parts: 14.2 and -4.9 give 15 and
  // -4, but a height of 20.
  _height = Ceil(static_cast<float>(ascent - descent) * _scale);
  _lineSkip = Ceil(static_cast<float>(ascent - descent + lineGap) * _scale);
}

const Font::Glyph& Font::GlyphFor(int index) const {
  // Glyphs are held by pointer, so a reference given out stays good while more are added; Place
  // keeps such addresses.
  if (auto found = _glyphs.find(index); found != _glyphs.end()) return *found->second;
  const stbtt_fontinfo& info = _face->Info();
  auto glyph = std::make_unique<Glyph>();
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  // Whole-pixel advances keep every glyph on the pixel grid, so stems stay sharp.
  glyph->Advance = static_cast<int>(std::lround(static_cast<float>(advance) * _scale));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, index, _scale, _scale, &x0, &y0, &x1, &y1);
  // A glyph with an empty box, such as a space, gets no bitmap but is still cached for its
  // advance.
  if (x1 > x0 && y1 > y0) {
    // Measured from the pen on the baseline with y down, so y0 is negative for ink above the
    // baseline.
    glyph->Offset = {x0, y0};
    glyph->Bitmap.Size = {x1 - x0, y1 - y0};
    glyph->Bitmap.Values.assign(static_cast<std::size_t>(glyph->Bitmap.Size.x) *
                                    static_cast<std::size_t>(glyph->Bitmap.Size.y),
                                0);
    stbtt_MakeGlyphBitmap(&info, glyph->Bitmap.Values.data(), glyph->Bitmap.Size.x,
                          glyph->Bitmap.Size.y, glyph->Bitmap.Size.x, _scale, _scale, index);
  }
  return *_glyphs.emplace(index, std::move(glyph)).first->second;
}

std::vector<Font::PlacedGlyph> Font::Place(std::string_view text, int& left, int& right) const {
  std::vector<PlacedGlyph> placed;
  const stbtt_fontinfo& info = _face->Info();
  left = 0;
  right = 0;
  int pen = 0;
  int previous = -1;
  for (const Utf8CodePoint& codePoint : DecodeUtf8(text)) {
    const int index = _face->GlyphIndex(codePoint.Value);
    // -1 means there is no glyph before this one, so the first is not kerned.
    if (previous >= 0) {
      const int kern = stbtt_GetGlyphKernAdvance(&info, previous, index);
      pen += static_cast<int>(std::lround(static_cast<float>(kern) * _scale));
    }
    const Glyph& glyph = GlyphFor(index);
    placed.push_back({&glyph, pen});
    if (glyph.Bitmap.Size.x > 0) {
      // Ink may start left of the pen. A lone glyph with offset -2, width 10 and advance 7 gives
      // left -2 and right 8, a measured width of 10.
      left = std::min(left, pen + glyph.Offset.x);
      right = std::max(right, pen + glyph.Offset.x + glyph.Bitmap.Size.x);
    }
    pen += glyph.Advance;
    // The advance counts as well as the ink, so trailing spaces widen the line.
    right = std::max(right, pen);
    previous = index;
  }
  return placed;
}

int Font::MeasureWidth(std::string_view text) const {
  int left = 0, right = 0;
  Place(text, left, right);
  return right - left;
}

void Font::DrawLine(std::string_view text, CoveragePlane& into, glm::ivec2 at) const {
  int left = 0, right = 0;
  const std::vector<PlacedGlyph> placed = Place(text, left, right);
  for (const PlacedGlyph& item : placed) {
    const Glyph& glyph = *item.Shape;
    // `at` is the top-left of the line box: taking away left brings ink that overhangs the start
    // back to at.x, and adding the ascent moves down to the baseline.
    const glm::ivec2 origin = at + glm::ivec2(item.PenX - left, _ascent) + glyph.Offset;
    // Clipped to the plane; a glyph wholly outside leaves an empty range and the loops do nothing.
    const int x0 = std::max(0, origin.x);
    const int y0 = std::max(0, origin.y);
    const int x1 = std::min(into.Size.x, origin.x + glyph.Bitmap.Size.x);
    const int y1 = std::min(into.Size.y, origin.y + glyph.Bitmap.Size.y);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* src =
          glyph.Bitmap.Values.data() + static_cast<std::size_t>(y - origin.y) * glyph.Bitmap.Size.x;
      std::uint8_t* dst = into.Values.data() + static_cast<std::size_t>(y) * into.Size.x;
      // The larger coverage wins, so the blank corner of one glyph's box does not erase a
      // neighbour it overlaps.
      for (int x = x0; x < x1; ++x) dst[x] = std::max(dst[x], src[x - origin.x]);
    }
  }
}

}  // namespace engine
