/*
 * Turns styled text into textures and keeps them in a map keyed by everything that affects the
 * picture. On a miss, Render lays the text out, rasterises its lines into a coverage plane the
 * size of the box, trims that to the inked part and uploads it. Each entry holds the frame number
 * of its last use; EndFrame advances that number and drops stale entries, so it has to run once
 * per frame.
 */
#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Draw casts both alignment enums to this int, so their enumerators must stay in start, middle,
// end order. Oversized text gives a negative offset: 130 centred in 100 starts at -15.
int AlignedOffset(int space, int extent, int alignment) {
  // alignment: 0 start, 1 middle, 2 end.
  return alignment == 0 ? 0 : alignment == 1 ? (space - extent) / 2 : space - extent;
}

// The smallest rectangle holding every inked pixel of the plane; empty when none is.
SDL_Rect InkedPart(const CoveragePlane& coverage) {
  const int width = coverage.Size.x;
  int left = width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < coverage.Size.y; ++y) {
    const std::uint8_t* row = coverage.Values.data() + static_cast<std::size_t>(y) * width;
    const std::uint8_t* first = std::find_if(row, row + width, [](std::uint8_t v) { return v; });
    if (first == row + width) continue;
    // The reverse hit's base() is one past the last inked byte, so right is exclusive: ink in
    // columns 3 to 7 gives left 3, right 8, width 5.
    const std::uint8_t* last =
        std::find_if(std::make_reverse_iterator(row + width), std::make_reverse_iterator(row),
                     [](std::uint8_t v) { return v; })
            .base();
    left = std::min(left, static_cast<int>(first - row));
    right = std::max(right, static_cast<int>(last - row));
    if (top < 0) top = y;
    bottom = y + 1;
  }
  return top < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left, bottom - top};
}

// One RGBA integer for the cache key; the pixels in Draw use ARGB order instead.
std::uint32_t Pack(SDL_Color colour) {
  return (std::uint32_t{colour.r} << 24) | (std::uint32_t{colour.g} << 16) |
         (std::uint32_t{colour.b} << 8) | colour.a;
}

}  // namespace

// A negative count would wrap to a huge unsigned one and stop eviction, so it is raised to 0.
TextRenderer::TextRenderer(SDL_Renderer& renderer, FontLibrary& fonts, int evictAfterFrames)
    : _renderer(renderer),
      _fonts(fonts),
      _evictAfterFrames(static_cast<std::uint64_t>(std::max(0, evictAfterFrames))) {}

Font& TextRenderer::FontFor(const TextStyle& style) {
  return style.FontFile.empty() ? _fonts.OpenDefault(style.PixelSize)
                                : _fonts.Open(style.FontFile, style.PixelSize);
}

TextBlock TextRenderer::Layout(std::string_view text, const TextStyle& style, int wrapWidth) {
  const Font& font = FontFor(style);
  TextBlock block;
  block.Lines =
      WrapText(text, wrapWidth, [&font](std::string_view run) { return font.MeasureWidth(run); });
  // A negative or non-finite spacing from data would stack lines upwards or garble the block.
  const float spacing = std::isfinite(style.LineSpacing) ? std::max(0.0f, style.LineSpacing) : 1.0f;
  block.LineHeight = static_cast<int>(std::lround(font.LineSkip() * spacing));
  for (const std::string& line : block.Lines) {
    block.LineWidths.push_back(font.MeasureWidth(line));
    block.Size.x = std::max(block.Size.x, block.LineWidths.back());
  }
  block.Size.y = static_cast<int>(block.Lines.size() - 1) * block.LineHeight + font.Height();
  return block;
}

const TextTexture* TextRenderer::Render(std::string_view text, const TextStyle& style,
                                        glm::ivec2 boxSize) {
  if (boxSize.x <= 0 || boxSize.y <= 0) return nullptr;
  const Font& font = FontFor(style);
  // The default font goes in under its file name, so a style naming that file outright shares the
  // entry.
  Key key{std::string(text), style.FontFile.empty() ? _fonts.DefaultFontFile() : style.FontFile,
          style.PixelSize,   Pack(style.Colour),
          style.Horizontal,  style.Vertical,
          style.LineSpacing, style.Wrap,
          boxSize.x,         boxSize.y};
  auto found = _cache.find(key);
  if (found != _cache.end()) {
    found->second.LastUsedFrame = _frame;
  } else {
    const TextBlock block = Layout(text, style, style.Wrap ? boxSize.x : 0);
    // Draw runs before the insertion, so if it throws nothing is cached and the next call tries
    // again. A text without ink is cached too, with a null texture, which saves laying it out
    // every frame.
    found = _cache.emplace(std::move(key), Entry{Draw(block, font, style, boxSize), _frame}).first;
    ++_drawCount;
  }
  return found->second.Drawn.Texture ? &found->second.Drawn : nullptr;
}

TextTexture TextRenderer::Draw(const TextBlock& block, const Font& font, const TextStyle& style,
                               glm::ivec2 boxSize) {
  CoveragePlane coverage;
  coverage.Size = boxSize;
  coverage.Values.assign(static_cast<std::size_t>(boxSize.x) * static_cast<std::size_t>(boxSize.y),
                         0);
  const int vertical = static_cast<int>(style.Vertical);
  const int horizontal = static_cast<int>(style.Horizontal);
  const int top = AlignedOffset(boxSize.y, block.Size.y, vertical);
  for (std::size_t i = 0; i < block.Lines.size(); ++i) {
    if (block.Lines[i].empty()) continue;
    const glm::ivec2 at{AlignedOffset(boxSize.x, block.LineWidths[i], horizontal),
                        top + static_cast<int>(i) * block.LineHeight};
    font.DrawLine(block.Lines[i], coverage, at);
  }

  // Only the inked part is made a texture: blending the clear rest of a box (most of a title's)
  // changed no pixel and cost more than the glyphs.
  TextTexture drawn;
  drawn.Part = InkedPart(coverage);
  const SDL_Rect& part = drawn.Part;
  // Any inked pixel makes the part at least 1 wide, so 0 means no ink; the null texture makes
  // Render return nullptr.
  if (part.w == 0) return drawn;
  SurfacePtr inked(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!inked)
    throw std::runtime_error(std::string("cannot create text surface: ") + SDL_GetError());
  // Transparent pixels carry the text colour so filtering at glyph edges does not pull in black.
  const Uint32 colour =
      (Uint32{style.Colour.r} << 16) | (Uint32{style.Colour.g} << 8) | Uint32{style.Colour.b};
  SDL_LockSurface(inked.get());
  for (int y = 0; y < part.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(inked->pixels) + y * inked->pitch);
    // The plane's rows are as wide as the box, not the part: for a box 200 wide and a part at (10,
    // 5), row 2 starts at 7 * 200 + 10 = 1410.
    const std::uint8_t* values =
        coverage.Values.data() + static_cast<std::size_t>(part.y + y) * boxSize.x + part.x;
    for (int x = 0; x < part.w; ++x) row[x] = (Uint32{values[x]} << 24) | colour;
  }
  SDL_UnlockSurface(inked.get());

  drawn.Texture.reset(SDL_CreateTextureFromSurface(&_renderer, inked.get()));
  if (!drawn.Texture)
    throw std::runtime_error(std::string("cannot create text texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(drawn.Texture.get(), SDL_BLENDMODE_BLEND);
  // Pixel alpha holds coverage alone, so the style's own alpha is multiplied in here: coverage 128
  // under alpha 128 draws at about 64.
  SDL_SetTextureAlphaMod(drawn.Texture.get(), style.Colour.a);
  return drawn;
}

void TextRenderer::EndFrame() {
  // With a limit of 120, a text last used in frame 10 stays through frame 130 and goes at 131, its
  // texture with it.
  ++_frame;
  std::erase_if(_cache, [this](const auto& item) {
    return _frame - item.second.LastUsedFrame > _evictAfterFrames;
  });
}

}  // namespace engine
