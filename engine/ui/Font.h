// A font face at one pixel size: line metrics, widths of UTF-8 runs and their glyph coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/FontFace.h"

namespace engine {

// 8-bit coverage, row by row, `Size.x` bytes a row.
struct CoveragePlane {
  glm::ivec2 Size{0, 0};
  std::vector<std::uint8_t> Values;
};

class Font {
 public:
  // pixelSize is the em height in pixels; throws std::invalid_argument below 1.
  Font(std::shared_ptr<const FontFace> face, int pixelSize);

  int PixelSize() const { return _pixelSize; }
  // Baseline below the top of a line; Descent is negative (below the baseline).
  int Ascent() const { return _ascent; }
  int Descent() const { return _descent; }
  // Height of one line's box: ascent to descent.
  int Height() const { return _height; }
  // Distance between the tops of two lines at spacing 1.
  int LineSkip() const { return _lineSkip; }
  bool HasGlyph(char32_t character) const { return _face->GlyphIndex(character) != 0; }

  // Pixels from the leftmost ink or pen start to the rightmost ink or pen end of the line.
  int MeasureWidth(std::string_view text) const;
  // Keeps the stronger coverage where glyphs meet, so overlapping pieces never darken.
  // `at` is the top-left of the line's box (as wide as MeasureWidth, Height() tall).
  void DrawLine(std::string_view text, CoveragePlane& into, glm::ivec2 at) const;

 private:
  struct Glyph {
    int Advance;              // whole pixels, as the pen moves
    glm::ivec2 Offset{0, 0};  // of the bitmap from the pen on the baseline
    CoveragePlane Bitmap;
  };
  struct PlacedGlyph {
    const Glyph* Shape;
    int PenX;
  };

  const Glyph& GlyphFor(int index) const;
  // Pen positions from 0, and the leftmost ink (0 or less) and the line's right end.
  std::vector<PlacedGlyph> Place(std::string_view text, int& left, int& right) const;

  std::shared_ptr<const FontFace> _face;
  int _pixelSize;
  float _scale;
  int _ascent = 0;
  int _descent = 0;
  int _height = 0;
  int _lineSkip = 0;
  // Rasterized on first use; a text is drawn once and cached as a texture, so this stays small.
  mutable std::unordered_map<int, std::unique_ptr<Glyph>> _glyphs;
};

}  // namespace engine
